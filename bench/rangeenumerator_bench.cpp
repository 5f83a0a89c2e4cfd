// A summation over a RangeEnumerator of the vector against std::accumulate. The only
// Enumerator<int> of this unit is RangeEnumerator<const std::vector<int>&> (see
// enumerators_bench.hpp).
#include "enumerators_bench.hpp"
#include "enumproc/ranges.hpp"

#include <numeric>
#include <string>
#include <vector>

namespace enumproc::bench {
namespace {

long long designSum(const std::vector<int>& x)
{
    SumItems pr;
    RangeEnumerator enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}

long long baselineAccumulate(const std::vector<int>& x)
{
    return std::accumulate(x.begin(), x.end(), 0LL);
}

} // namespace

void registerRangeEnumeratorPairs()
{
    for (const int n : enumeratorSizes) {
        const long long sum = static_cast<long long>(n) * (n - 1) / 2;
        const std::string label =
            "Summation over RangeEnumerator(vector) vs std::accumulate, n = " + std::to_string(n) +
            "|1.3x";
        registerPair("rangesum", "design", designSum, n, sum, label);
        registerPair("rangesum", "baseline", baselineAccumulate, n, sum, label);
    }
}

} // namespace enumproc::bench
