// A summation over a RangeEnumerator of the vector against std::accumulate. The only
// Enumerator<int> of this unit is RangeEnumerator<const std::vector<int>&> (see
// enumerators_bench.hpp).
#include "enumerators_bench.hpp"
#include "enumproc/rangeenumerator.hpp"

#include <numeric>
#include <vector>

namespace enumproc::bench {
namespace {

long long baselineAccumulate(const std::vector<int>& x)
{
    return std::accumulate(x.begin(), x.end(), 0LL);
}

} // namespace

void registerRangeEnumeratorPairs()
{
    registerSumPairs("rangesum", "Summation over RangeEnumerator(vector) vs std::accumulate",
                     sumOver<RangeEnumerator<const std::vector<int>&>>, baselineAccumulate);
}

} // namespace enumproc::bench
