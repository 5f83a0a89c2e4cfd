// Counting, maximum search and selection over a vector of a million integers, each against
// the standard algorithm that does the same job: std::ranges::count_if, max_element and
// find_if. The patterns walk the vector with ArrayEnumerator, the only Enumerator<int>
// constructed in this translation unit, so that g++ can resolve the hook calls through _enor
// (docs/performance.md, The nested search).
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/counting.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/selection.hpp"
#include "options.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace enumproc::bench {
namespace {

constexpr std::size_t size = 1'000'000;

// Values spread over [-1000, 1000] with a fixed seed, so that every run sees the same data
// and a condition such as "positive" holds for about half of them, unpredictably.
std::vector<int> randomValues()
{
    std::vector<int> x(size);
    std::mt19937 gen(20261222U);
    std::uniform_int_distribution<int> value(-1000, 1000);
    std::ranges::generate(x, [&] { return value(gen); });
    return x;
}

class CountPositive final : public Counting<int> {
    [[nodiscard]] bool cond(const int& e) const final { return e > 0; }
};

class Maximum final : public MaxSearch<int> {
    [[nodiscard]] int func(const int& e) const final { return e; }
};

class FirstAbove final : public Selection<int> {
public:
    explicit FirstAbove(int bound) : _bound(bound) {}

private:
    [[nodiscard]] bool cond(const int& e) const final { return e > _bound; }
    int _bound;
};

// Registers GROUP/design/n:N and GROUP/baseline/n:N; design and baseline take the vector and
// return the answer, which must agree. label names the row (on the design).
template <typename Design, typename Baseline>
void registerPair(const std::string& group, const std::string& label, Design design,
                  Baseline baseline, std::vector<int> (*data)())
{
    const std::string name = "/n:" + std::to_string(size);
    benchmark::RegisterBenchmark((group + "/design" + name).c_str(), [=](benchmark::State& state) {
        const std::vector<int> x = data();
        const auto expected = baseline(x);
        auto answer = expected;
        for (auto _ : state) {
            answer = design(x);
            benchmark::DoNotOptimize(answer);
        }
        if (answer != expected) {
            state.SkipWithError("the pattern disagrees with std");
        }
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(size));
        state.SetLabel(label + ", n = " + std::to_string(size));
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((group + "/baseline" + name).c_str(), [=](benchmark::State&
                                                                               state) {
        const std::vector<int> x = data();
        for (auto _ : state) {
            auto answer = baseline(x);
            benchmark::DoNotOptimize(answer);
        }
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(size));
    })->Unit(benchmark::kMicrosecond);
}

std::uint64_t designCount(const std::vector<int>& x)
{
    CountPositive pr;
    ArrayEnumerator<int> enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}

std::uint64_t stdCount(const std::vector<int>& x)
{
    return static_cast<std::uint64_t>(std::ranges::count_if(x, [](int e) { return e > 0; }));
}

// The maximum and where it first stands.
struct Best {
    int value;
    int elem;
    bool operator==(const Best&) const = default;
};

Best designMax(const std::vector<int>& x)
{
    Maximum pr;
    ArrayEnumerator<int> enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return {pr.opt(), pr.optElem()};
}

Best stdMax(const std::vector<int>& x)
{
    const auto it = std::ranges::max_element(x);
    return {*it, *it};
}

// Every value but the last is at most 1000; the last one is the only one above it, so both
// sides look at every item.
std::vector<int> lastAbove()
{
    std::vector<int> x = randomValues();
    x.back() = 1001;
    return x;
}

int designSelect(const std::vector<int>& x)
{
    FirstAbove pr(1000);
    ArrayEnumerator<int> enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}

int stdFind(const std::vector<int>& x)
{
    return *std::ranges::find_if(x, [](int e) { return e > 1000; });
}

} // namespace

void registerPatternBenchmarks()
{
    registerPair("counting", "counting vs std::ranges::count_if", designCount, stdCount,
                 randomValues);
    registerPair("maxsearch", "maximum search vs std::ranges::max_element", designMax, stdMax,
                 randomValues);
    registerPair("selection", "selection vs std::ranges::find_if", designSelect, stdFind,
                 lastAbove);
}

} // namespace enumproc::bench
