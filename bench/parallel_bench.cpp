// parallel::run over 10^8 ints in memory (--n=N for another size) against the sequential run
// of the same problem, a hand loop and the standard parallel algorithm that does the same job.
// Each row is parallel/OP/VARIANT: sequential (pr.run()), hand (a for loop), threads:K
// (parallel::run on K threads) and std_par (the standard algorithm with
// std::execution::par). The threads and std_par rows are meant for several cores, the others
// for one: bench/compare.py runs them so, pinned, and makes its parallel::run rows of them.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/counting.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/parallel.hpp"
#include "enumproc/summation.hpp"
#include "parallel_problems.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <execution>
#include <functional>
#include <iostream>
#include <map>
#include <numeric>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using enumproc::bench::CountPositive;
using enumproc::bench::FindNeedle;
using enumproc::bench::Maximum;
using enumproc::bench::needle;
using enumproc::bench::Sum;

// Where a search row puts the needle: at the start, at the end, or nowhere.
enum class Needle { START, END, NONE };

// The data of every row, made once per placement of the needle: Google Benchmark calls a
// row's function several times, and making 10^8 values takes longer than walking them.
const std::vector<int>& values(Needle at, std::size_t n)
{
    static std::map<Needle, std::vector<int>> made;
    auto [it, inserted] = made.try_emplace(at);
    if (inserted) {
        std::vector<int>& x = it->second;
        x.resize(n);
        std::mt19937 gen(20261224U);
        std::uniform_int_distribution<int> value(-1000, 1000);
        std::ranges::generate(x, [&] { return value(gen); });
        if (at == Needle::START) {
            x.front() = needle;
        } else if (at == Needle::END) {
            x.back() = needle;
        }
    }
    return it->second;
}

// One operation: the problem, and what each variant computes, as one comparable number.
struct Operation {
    const char* name;
    Needle needleAt;
    std::int64_t (*sequential)(std::span<const int> x);
    std::int64_t (*threads)(const enumproc::ArrayEnumerator<int>& enor, unsigned threads);
    std::int64_t (*hand)(std::span<const int> x);
    std::int64_t (*stdPar)(std::span<const int> x);
};

// The index of the needle, or -1.
std::int64_t indexIn(std::span<const int> x, const int* found)
{
    return found == x.data() + x.size() ? -1 : found - x.data();
}

const std::vector<Operation> operations{
    {"sum", Needle::NONE, enumproc::bench::sequentialSum,
     [](const auto& enor, unsigned t) { return enumproc::parallel::run(Sum{}, enor, t); },
     [](std::span<const int> x) {
         std::int64_t s = 0;
         for (const int e : x) {
             s += e;
         }
         return s;
     },
     [](std::span<const int> x) {
         return std::reduce(std::execution::par, x.begin(), x.end(), std::int64_t{0});
     }},
    {"count", Needle::NONE, enumproc::bench::sequentialCount,
     [](const auto& enor, unsigned t) {
         return static_cast<std::int64_t>(enumproc::parallel::run(CountPositive{}, enor, t));
     },
     [](std::span<const int> x) {
         std::int64_t c = 0;
         for (const int e : x) {
             c += e > 0 ? 1 : 0;
         }
         return c;
     },
     [](std::span<const int> x) {
         return std::transform_reduce(std::execution::par, x.begin(), x.end(), std::int64_t{0},
                                      std::plus<>{},
                                      [](int e) { return std::int64_t{e > 0 ? 1 : 0}; });
     }},
    {"max", Needle::NONE, enumproc::bench::sequentialMax,
     [](const auto& enor, unsigned t) {
         return std::int64_t{enumproc::parallel::run(Maximum{}, enor, t).opt()};
     },
     [](std::span<const int> x) {
         int best = x.front();
         for (const int e : x) {
             best = e > best ? e : best;
         }
         return std::int64_t{best};
     },
     [](std::span<const int> x) {
         return std::int64_t{*std::max_element(std::execution::par, x.begin(), x.end())};
     }},
};

// The two searches: the needle at the end, and at the start.
std::int64_t findThreads(const enumproc::ArrayEnumerator<int>& enor, unsigned t)
{
    const FindNeedle pr = enumproc::parallel::run(FindNeedle{}, enor, t);
    return pr.found() ? pr.elem() : 0;
}
std::int64_t findHand(std::span<const int> x)
{
    for (const int e : x) {
        if (e == needle) {
            return e;
        }
    }
    return 0;
}
std::int64_t findStdPar(std::span<const int> x)
{
    const int* found = std::find(std::execution::par, x.data(), x.data() + x.size(), needle);
    return indexIn(x, found) < 0 ? 0 : *found;
}

const std::vector<Operation> searches{
    {"linsearch_end", Needle::END, enumproc::bench::sequentialFind, findThreads, findHand,
     findStdPar},
    {"linsearch_start", Needle::START, enumproc::bench::sequentialFind, findThreads, findHand,
     findStdPar},
};

double minimum(const std::vector<double>& v) { return *std::ranges::min_element(v); }

void registerOperation(const Operation& op, std::size_t n)
{
    // Every variant's answer is checked against the hand loop's, outside the timing.
    const auto add = [&](const std::string& variant, auto body) {
        benchmark::RegisterBenchmark(
            ("parallel/" + std::string(op.name) + "/" + variant).c_str(),
            [op, n, body](benchmark::State& state) {
                const std::vector<int>& x = values(op.needleAt, n);
                const enumproc::ArrayEnumerator<int> enor(x);
                const std::int64_t expected = op.hand(x);
                std::int64_t answer = expected;
                for (auto _ : state) {
                    answer = body(enor, std::span<const int>(x));
                    benchmark::DoNotOptimize(answer);
                }
                if (answer != expected) {
                    state.SkipWithError("the variant disagrees with the hand loop");
                }
                state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
                state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(n) *
                                        static_cast<std::int64_t>(sizeof(int)));
            })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->ComputeStatistics("min", minimum);
    };
    add("sequential",
        [op](const auto& /*enor*/, std::span<const int> x) { return op.sequential(x); });
    add("hand", [op](const auto& /*enor*/, std::span<const int> x) { return op.hand(x); });
    for (const unsigned threads : {1U, 2U, 4U}) {
        add("threads:" + std::to_string(threads),
            [op, threads](const auto& enor, std::span<const int> /*x*/) {
                return op.threads(enor, threads);
            });
    }
    add("std_par", [op](const auto& /*enor*/, std::span<const int> x) { return op.stdPar(x); });
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::size_t n = 100'000'000;
    constexpr std::string_view sizeFlag = "--n=";
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    for (const std::string_view arg : args.subspan(1)) {
        try {
            if (arg.substr(0, sizeFlag.size()) == sizeFlag) {
                n = static_cast<std::size_t>(std::stoull(std::string(arg.substr(sizeFlag.size()))));
                if (n > 0) {
                    continue;
                }
            }
        } catch (const std::logic_error&) {
            // not a number, or too large: reported below
        }
        std::cerr << args[0] << ": unknown or malformed argument " << arg << '\n';
        return 2;
    }
    for (const Operation& op : operations) {
        registerOperation(op, n);
    }
    for (const Operation& op : searches) {
        registerOperation(op, n);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
