// The sequential runs of bench/parallel_bench.cpp, as a user writes them, in a unit where
// ArrayEnumerator<int> is the only enumerator type constructed (see parallel_problems.hpp).
#include "enumproc/arrayenumerator.hpp"
#include "parallel_problems.hpp"

#include <cstdint>
#include <span>

namespace enumproc::bench {
namespace {

// The sequential run, as a user writes it.
template <typename P>
P runSequential(std::span<const int> x)
{
    P pr;
    ArrayEnumerator<int> enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr;
}

} // namespace

std::int64_t sequentialSum(std::span<const int> x) { return runSequential<Sum>(x).result(); }

std::int64_t sequentialCount(std::span<const int> x)
{
    return static_cast<std::int64_t>(runSequential<CountPositive>(x).result());
}

std::int64_t sequentialMax(std::span<const int> x) { return runSequential<Maximum>(x).opt(); }

std::int64_t sequentialFind(std::span<const int> x)
{
    const auto pr = runSequential<FindNeedle>(x);
    return pr.found() ? pr.elem() : 0;
}

} // namespace enumproc::bench
