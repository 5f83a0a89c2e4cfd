// What the benchmarks of the container and range enumerators share: the data, a summation, the
// registration of a design/baseline pair, and the registration functions of their units.
//
// The procedures' benchmarks over ArrayEnumerator and over RangeEnumerator live in units of
// their own, apart from each other and from IntervalEnumerator: g++ inlines a procedure's calls
// on its enumerator only when it can devirtualise them speculatively, and that needs the
// enumerator to be the only Enumerator<int> in the translation unit (a second one, even one
// whose header is merely included, leaves five out-of-line calls per item; docs/performance.md).
#pragma once

#include "enumproc/summation.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <numeric>
#include <string>
#include <vector>

namespace enumproc::bench {

// The values 0 .. n-1 in order: every benchmark reads each of them once.
inline std::vector<int> ascending(int n)
{
    std::vector<int> x(static_cast<std::size_t>(n));
    std::iota(x.begin(), x.end(), 0);
    return x;
}

// The sum of the items, as a long long so that it cannot overflow.
class SumItems final : public Summation<int, long long> {
public:
    [[nodiscard]] long long func(const int& e) const final { return e; }
    [[nodiscard]] long long neutral() const final { return 0; }
    [[nodiscard]] long long add(const long long& a, const long long& b) const final
    {
        return a + b;
    }
};

// Registers GROUP/VARIANT/n:N (VARIANT design or baseline), which runs f over ascending(n) and
// checks that it returns expected; the design carries the row's label for bench/compare.py.
template <typename F, typename Answer>
void registerPair(const std::string& group, const char* variant, F f, int n, Answer expected,
                  const std::string& label)
{
    const std::string name = group + "/" + variant + "/n:" + std::to_string(n);
    const bool design = std::string(variant) == "design";
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        const std::vector<int> x = ascending(n);
        Answer got{};
        for (auto _ : state) {
            got = f(x);
            benchmark::DoNotOptimize(got);
        }
        if (got != expected) {
            state.SkipWithError("wrong answer");
        }
        if (design) {
            state.SetLabel(label);
        }
        state.SetItemsProcessed(state.iterations() * n);
    })->Unit(benchmark::kMicrosecond);
}

// The sizes of every pair: one that fits the first-level cache, one that fits the second.
inline constexpr std::array enumeratorSizes{1000, 100000};

// A SumItems run over an Enor of x: the design side of every summation pair.
template <typename Enor>
long long sumOver(const std::vector<int>& x)
{
    SumItems pr;
    Enor enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}

// Registers GROUP's pair at every size, for two functions that sum ascending(n); comparison
// starts the row's label ("..., n = N").
template <typename Design, typename Baseline>
void registerSumPairs(const std::string& group, const std::string& comparison, Design design,
                      Baseline baseline)
{
    for (const int n : enumeratorSizes) {
        const long long sum = static_cast<long long>(n) * (n - 1) / 2;
        const std::string label = comparison + ", n = " + std::to_string(n);
        registerPair(group, "design", design, n, sum, label);
        registerPair(group, "baseline", baseline, n, sum, label);
    }
}

// The pairs of each unit: arrayenumerator_bench.cpp, rangeenumerator_bench.cpp.
void registerArrayEnumeratorPairs();
void registerRangeEnumeratorPairs();

} // namespace enumproc::bench
