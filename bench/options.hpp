// The benchmark binary's own options and the registration functions of its groups.
#pragma once

#include <cstddef>

namespace enumproc::bench {

// How many integers the generated data file of the reading benchmarks holds.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): main sets it, once
inline std::size_t readItems = 10'000'000;

// Register the benchmarks of one group; called from main before anything runs.
void registerSearchBenchmarks();
void registerReadBenchmarks();
void registerEnumeratorBenchmarks();
void registerPatternBenchmarks();
void registerIntSetBenchmarks();

} // namespace enumproc::bench
