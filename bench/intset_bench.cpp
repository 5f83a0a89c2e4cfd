// first-repeat-linear's hash set on numbers crafted to crowd the slots of a fixed hash against
// as many random numbers: with its seeded hash the two take about the same time.
#include "crafted_keys.hpp"
#include "intset.hpp"
#include "options.hpp"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace enumproc::bench {
namespace {

// 200,000 numbers fill a table of 2^19 slots to 38%; the crafted ones share 256 of them.
constexpr std::size_t setSize = 200'000;
constexpr int tableBits = 19;
constexpr std::uint64_t crowd = 256;

std::vector<int> randomKeys(std::size_t n)
{
    std::mt19937 engine(7U);
    std::uniform_int_distribution<int> pick(1);
    std::vector<int> keys(n);
    for (int& k : keys) {
        k = pick(engine);
    }
    return keys;
}

void insertAll(benchmark::State& state, const std::vector<int>& keys, const std::string& label)
{
    for (auto _ : state) {
        IntSet set;
        for (const int k : keys) {
            benchmark::DoNotOptimize(set.insert(k));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
    state.SetLabel(label);
}

} // namespace

void registerIntSetBenchmarks()
{
    const std::string n = std::to_string(setSize);
    const std::string label = "first-repeat-linear's set, " + n +
                              " numbers crafted to share 256 slots of a fixed hash vs " + n +
                              " random numbers";
    benchmark::RegisterBenchmark(("hashset/design/n:" + n).c_str(), [label](
                                                                        benchmark::State& state) {
        static const std::vector<int> keys =
            testing::keysCrowdingTheFixedHash(setSize, tableBits, crowd);
        insertAll(state, keys, label);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("hashset/baseline/n:" + n).c_str(), [label](
                                                                          benchmark::State& state) {
        static const std::vector<int> keys = randomKeys(setSize);
        insertAll(state, keys, label);
    })->Unit(benchmark::kMillisecond);
}

} // namespace enumproc::bench
