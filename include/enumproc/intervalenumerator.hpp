// Enumerates the consecutive integers of a closed interval, such as the indices of a vector.
#pragma once

#include "enumproc/enumerator.hpp"

#include <climits>

namespace enumproc {

// Yields m, m+1, ..., n: n - m + 1 items when m <= n, none when m > n. Any two ints are
// admissible bounds, INT_MIN and INT_MAX included. first() restarts the walk at m, and next()
// may be called past the end as often as wanted: end() stays true and nothing overflows.
class IntervalEnumerator : public Enumerator<int> {
public:
    IntervalEnumerator(int m, int n) : _m(m), _n(n) {}

    void first() override
    {
        if (_n == INT_MAX && _m == INT_MAX && _ind == INT_MIN) {
            _m = INT_MIN; // the walk over every int had ended: see nextToIntMax
        }
        _ind = _m;
    }
    // Below INT_MAX the step is a plain increment: past the end the position climbs towards
    // INT_MAX and stops there, always above n. The bound is tested against the constant, so
    // that where n is known to be below it the loop is a plain loop. Guards:
    // perf.nestedSearchInlined, perf.intervalSearchInlined.
    void next() override
    {
        if (_n != INT_MAX) {
            if (_ind != INT_MAX) {
                ++_ind;
            }
        } else {
            nextToIntMax();
        }
    }
    [[nodiscard]] bool end() const override
    {
        // Below INT_MAX the position never stands below m (next() only climbs). Said to the
        // compiler, so that a loop over the items knows their sign where it knows m's: a
        // caller's j / 64 is a shift. Guard: perf.userProgram.groupTotalsKeyShifted.
#if defined(__GNUC__)
        if (_n != INT_MAX && _ind < _m) {
            __builtin_unreachable();
        }
#endif
        return _ind > _n || (_n == INT_MAX && _ind < _m);
    }
    [[nodiscard]] int current() const override { return _ind; }

    // The bounds given to the constructor: a walk from first() yields lower() .. upper(). The
    // walk over every int, once ended, keeps INT_MAX in _m until first() (nextToIntMax).
    [[nodiscard]] int lower() const
    {
        return _n == INT_MAX && _m == INT_MAX && _ind == INT_MIN ? INT_MIN : _m;
    }
    [[nodiscard]] int upper() const { return _n; }

private:
    // The step when n is INT_MAX: no int is left above n for the end, so the end is the
    // position m - 1, below the interval. For the interval of every int (m is INT_MIN) even
    // that is taken: the end is then _m = INT_MAX with _ind = INT_MIN, a state that no interval
    // reaches otherwise (INT_MAX .. INT_MAX ends at INT_MAX - 1), and first() puts INT_MIN back.
    void nextToIntMax()
    {
        if (_ind < _m) {
            return; // past the end
        }
        if (_ind != INT_MAX) {
            ++_ind;
        } else if (_m != INT_MIN) {
            _ind = _m - 1;
        } else {
            _m = INT_MAX;
            _ind = INT_MIN;
        }
    }

    int _m;
    int _n;
    // Meaningful only after first(); it starts at m so that an early read is harmless.
    int _ind{_m};
};

} // namespace enumproc
