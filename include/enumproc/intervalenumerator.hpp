// Enumerates the consecutive integers of a closed interval, such as the indices of a vector.
#pragma once

#include "enumproc/enumerator.hpp"

namespace enumproc {

// Yields m, m+1, ..., n: n - m + 1 items when m <= n, none when m > n. first() restarts the
// walk at m, and next() may be called past the end (end() stays true). The upper bound must
// stay below the largest int, as the position steps one past it to signal the end.
class IntervalEnumerator : public Enumerator<int> {
public:
    IntervalEnumerator(int m, int n) : _m(m), _n(n) {}

    void first() override { _ind = _m; }
    void next() override { ++_ind; }
    [[nodiscard]] bool end() const override { return _ind > _n; }
    [[nodiscard]] int current() const override { return _ind; }

private:
    int _m;
    int _n;
    // Meaningful only after first(); it starts at m so that an early read is harmless.
    int _ind{_m};
};

} // namespace enumproc
