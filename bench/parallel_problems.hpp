// The problems of bench/parallel_bench.cpp, and their sequential runs, which
// parallel_sequential.cpp compiles apart: there ArrayEnumerator<int> is the only enumerator
// type constructed, as in a user's program that runs a pattern over a vector, so that g++
// inlines its operations into the loop (docs/performance.md). Beside parallel::run, whose
// slices add enumerator types, it would leave them out of line.
#pragma once

#include "enumproc/counting.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/summation.hpp"

#include <cstdint>
#include <span>

namespace enumproc::bench {

// The one value above 1000 in the data, which the searches look for.
constexpr int needle = 1001;

class Sum final : public Summation<int, std::int64_t> {
    [[nodiscard]] std::int64_t func(const int& e) const final { return e; }
};

class CountPositive final : public Counting<int> {
    [[nodiscard]] bool cond(const int& e) const final { return e > 0; }
};

class Maximum final : public MaxSearch<int> {
    [[nodiscard]] int func(const int& e) const final { return e; }
};

class FindNeedle final : public LinSearch<int> {
    [[nodiscard]] bool cond(const int& e) const final { return e == needle; }
};

// The answers of the sequential runs over x, as one comparable number each: the sum, the
// count, the maximum, and the needle when found (0 otherwise).
std::int64_t sequentialSum(std::span<const int> x);
std::int64_t sequentialCount(std::span<const int> x);
std::int64_t sequentialMax(std::span<const int> x);
std::int64_t sequentialFind(std::span<const int> x);

} // namespace enumproc::bench
