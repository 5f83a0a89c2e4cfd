// The general summation in its plainest form, the sum of the items: the problem class that the
// enumerator suites run over each enumerator.
#pragma once

#include "enumproc/summation.hpp"

namespace enumproc::testing {

// A long long, so that sums of large ints do not overflow.
class Sum final : public Summation<int, long long> {
protected:
    [[nodiscard]] long long func(const int& e) const override { return e; }
    [[nodiscard]] long long neutral() const override { return 0; }
    [[nodiscard]] long long add(const long long& a, const long long& b) const override
    {
        return a + b;
    }
};

} // namespace enumproc::testing
