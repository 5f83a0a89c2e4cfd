// The enumerators of containers and ranges against the loops they stand for. This unit holds
// the range-for over enumproc::items(IntervalEnumerator) against a for loop, and registers the
// pairs of arrayenumerator_bench.cpp and rangeenumerator_bench.cpp too. Each pair is
// GROUP/design/CASE beside GROUP/baseline/CASE; bench/compare.py prints a row for it.
#include "enumerators_bench.hpp"

#include "enumproc/enumeratorview.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "options.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace enumproc::bench {
namespace {

// The interval's items as indices into the vector, as first-repeat walks its vector.
long long designIndexSum(const std::vector<int>& x)
{
    IntervalEnumerator enor(0, static_cast<int>(x.size()) - 1);
    long long sum = 0;
    for (const int i : items(enor)) {
        sum += x[static_cast<std::size_t>(i)];
    }
    return sum;
}

long long baselineIndexSum(const std::vector<int>& x)
{
    long long sum = 0;
    for (int i = 0; i < static_cast<int>(x.size()); ++i) {
        sum += x[static_cast<std::size_t>(i)];
    }
    return sum;
}

} // namespace

void registerEnumeratorBenchmarks()
{
    registerSumPairs("items", "range-for over items(IntervalEnumerator) vs for loop",
                     designIndexSum, baselineIndexSum);
    registerArrayEnumeratorPairs();
    registerRangeEnumeratorPairs();
}

} // namespace enumproc::bench
