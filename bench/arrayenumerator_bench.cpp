// A LinSearch and a summation over an ArrayEnumerator against plain loops over the vector. The
// only Enumerator<int> of this unit is ArrayEnumerator<int> (see enumerators_bench.hpp).
#include "enumerators_bench.hpp"
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/linsearch.hpp"

#include <optional>
#include <string>
#include <vector>

namespace enumproc::bench {
namespace {

class FindItem final : public LinSearch<int, false> {
public:
    explicit FindItem(int v) : _v(v) {}
    [[nodiscard]] bool cond(const int& e) const final { return e == _v; }

private:
    int _v;
};

// Both searches look for n in 0 .. n-1: it is absent, so every item is looked at.
std::optional<int> designFind(const std::vector<int>& x)
{
    FindItem pr(static_cast<int>(x.size()));
    ArrayEnumerator enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.found() ? std::optional<int>(pr.elem()) : std::nullopt;
}

std::optional<int> baselineFind(const std::vector<int>& x)
{
    const int v = static_cast<int>(x.size());
    for (const int e : x) {
        if (e == v) {
            return e;
        }
    }
    return std::nullopt;
}

long long baselineSum(const std::vector<int>& x)
{
    long long sum = 0;
    for (const int e : x) {
        sum += e;
    }
    return sum;
}

} // namespace

void registerArrayEnumeratorPairs()
{
    for (const int n : enumeratorSizes) {
        const std::string find =
            "LinSearch over ArrayEnumerator vs loop over the vector, n = " + std::to_string(n);
        registerPair("arraysearch", "design", designFind, n, std::optional<int>(), find);
        registerPair("arraysearch", "baseline", baselineFind, n, std::optional<int>(), find);
    }
    registerSumPairs("arraysum", "Summation over ArrayEnumerator vs loop over the vector",
                     sumOver<ArrayEnumerator<int>>, baselineSum);
}

} // namespace enumproc::bench
