// The searches against hand-written loops over the same data: the nested search of
// first-repeat (Kulsokeres over the index enumerator) against a double loop, and a LinSearch
// over an IntervalEnumerator against a for loop. Names are GROUP/VARIANT/CASE, the variant
// design or baseline; the design benchmark's label names the row, and bench/compare.py divides
// its time by the baseline's.
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "firstrepeat.hpp"
#include "options.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace enumproc::bench {
namespace {

// Where the sequence's only repeated value stands: x[p] == x[p / 2] for the p named here.
enum class Repeat { NONE, EARLY, MIDDLE, END };

const char* name(Repeat r)
{
    switch (r) {
    case Repeat::NONE:
        return "none";
    case Repeat::EARLY:
        return "early";
    case Repeat::MIDDLE:
        return "middle";
    case Repeat::END:
        break;
    }
    return "end";
}

struct SearchCase {
    std::vector<int> x;
    std::optional<int> index;    // the first repeating index
    std::int64_t comparisons{0}; // x[j] == x[i] tests up to the answer
};

// n distinct values in a shuffled order (a fixed seed, so every run sees the same data),
// with x[p] == x[p / 2] the only repeat when p is given.
SearchCase makeCaseAt(int n, std::optional<int> p)
{
    SearchCase c;
    c.x.resize(static_cast<std::size_t>(n));
    std::iota(c.x.begin(), c.x.end(), -n / 2);
    std::mt19937 gen(20240601U);
    std::shuffle(c.x.begin(), c.x.end(), gen);
    const auto sn = static_cast<std::int64_t>(n);
    c.comparisons = sn * (sn - 1) / 2;
    if (p.has_value()) {
        c.x[static_cast<std::size_t>(*p)] = c.x[static_cast<std::size_t>(*p / 2)];
        c.index = p;
        c.comparisons = std::int64_t{*p} * (*p - 1) / 2 + *p / 2 + 1;
    }
    return c;
}

SearchCase makeCase(int n, Repeat where)
{
    if (where == Repeat::NONE) {
        return makeCaseAt(n, std::nullopt);
    }
    return makeCaseAt(n, where == Repeat::EARLY ? n / 10 : where == Repeat::MIDDLE ? n / 2 : n - 1);
}

// The baseline: the same comparisons in the same order, written as a double loop.
std::optional<int> baselineFirstRepeat(const std::vector<int>& x)
{
    const std::size_t n = x.size();
    for (std::size_t i = 1; i < n; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (x[j] == x[i]) {
                return static_cast<int>(i);
            }
        }
    }
    return std::nullopt;
}

// Registers search/VARIANT/n:N/repeat:R; label (the row's comparison) is given for the design.
template <typename Search>
void registerNested(const char* variant, Search search, int n, Repeat where,
                    const std::string& label = {})
{
    const std::string benchmarkName =
        std::string("search/") + variant + "/n:" + std::to_string(n) + "/repeat:" + name(where);
    benchmark::RegisterBenchmark(benchmarkName.c_str(), [=](benchmark::State& state) {
        const SearchCase c = makeCase(n, where);
        std::optional<int> found;
        for (auto _ : state) {
            found = search(c.x);
            benchmark::DoNotOptimize(found);
        }
        if (found != c.index) {
            state.SkipWithError("wrong answer");
        }
        state.SetItemsProcessed(state.iterations() * c.comparisons);
        if (!label.empty()) {
            state.SetLabel(label);
        }
    })->Unit(benchmark::kMillisecond);
}

// A plain search for a value over the index range of a vector, through the pattern.
class FindValue final : public LinSearch<int, false> {
public:
    FindValue(const std::vector<int>& x, int v) : _x(&x), _v(v) {}
    [[nodiscard]] bool cond(const int& j) const final
    {
        return (*_x)[static_cast<std::size_t>(j)] == _v;
    }

private:
    const std::vector<int>* _x;
    int _v;
};

std::optional<int> designFind(const std::vector<int>& x, int v)
{
    FindValue pr(x, v);
    IntervalEnumerator enor(0, static_cast<int>(x.size()) - 1);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.found() ? std::optional<int>(pr.elem()) : std::nullopt;
}

std::optional<int> baselineFind(const std::vector<int>& x, int v)
{
    for (int j = 0; j < static_cast<int>(x.size()); ++j) {
        if (x[static_cast<std::size_t>(j)] == v) {
            return j;
        }
    }
    return std::nullopt;
}

// The same search by hand in the pattern's order: after each step the bound is tested, then
// the answer (as loopCond asks end() before whileCond), and the item tested is kept.
std::optional<int> boundFirstFind(const std::vector<int>& x, int v)
{
    const int last = static_cast<int>(x.size()) - 1;
    int j = 0;
    bool found = false;
    int elem = 0;
    while (j <= last && !found) {
        elem = j;
        found = x[static_cast<std::size_t>(j)] == v;
        ++j;
    }
    return found ? std::optional<int>(elem) : std::nullopt;
}

// Registers GROUP/VARIANT/n:N; label is the design's.
template <typename Search>
void registerLinear(const std::string& group, const char* variant, Search search, int n,
                    const std::string& label = {})
{
    const std::string benchmarkName = group + "/" + variant + "/n:" + std::to_string(n);
    benchmark::RegisterBenchmark(benchmarkName.c_str(), [=](benchmark::State& state) {
        // Every element is looked at: the value sought comes after the last one.
        std::vector<int> x(static_cast<std::size_t>(n));
        std::iota(x.begin(), x.end(), 0);
        std::optional<int> found;
        for (auto _ : state) {
            found = search(x, n);
            benchmark::DoNotOptimize(found);
        }
        if (found.has_value()) {
            state.SkipWithError("found a value that is not there");
        }
        state.SetItemsProcessed(state.iterations() * n);
        if (!label.empty()) {
            state.SetLabel(label);
        }
    })->Unit(benchmark::kMicrosecond);
}

} // namespace

void registerSearchBenchmarks()
{
    struct Size {
        int n;
        bool repeats; // also the sequences with one repeat early, in the middle, at the end
    };
    constexpr std::array<Size, 6> sizes{
        {{1000, true}, {2000, false}, {5000, true}, {10000, false}, {20000, true}, {50000, false}}};
    // Grouped by where the repeat stands, then by size: the order of compare.py's rows.
    for (const Repeat r : {Repeat::NONE, Repeat::EARLY, Repeat::MIDDLE, Repeat::END}) {
        for (const Size s : sizes) {
            if (r != Repeat::NONE && !s.repeats) {
                continue;
            }
            const std::string label =
                "nested search, n = " + std::to_string(s.n) + ", " +
                (r == Repeat::NONE ? std::string("no repeat") : std::string("repeat ") + name(r)) +
                ", vs double loop";
            registerNested("design", firstRepeatIndex, s.n, r, label);
            registerNested("baseline", baselineFirstRepeat, s.n, r);
        }
    }
    for (const int n : {1000, 100000}) {
        registerLinear("linsearch", "design", designFind, n,
                       "LinSearch over an interval, n = " + std::to_string(n) + ", vs for loop");
        registerLinear("linsearch", "baseline", baselineFind, n);
    }
    // The for loop above leaves on the item before it steps; the pattern steps, then tests
    // the bound and the answer. This pair shows what that order costs by itself.
    registerLinear("linsearch-bound-first", "design", designFind, 1000,
                   "LinSearch over an interval, n = 1000, vs the same loop by hand (bound, then "
                   "answer, after each step)");
    registerLinear("linsearch-bound-first", "baseline", boundFirstFind, 1000);
}

} // namespace enumproc::bench
