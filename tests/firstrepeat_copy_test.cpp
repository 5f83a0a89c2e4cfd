// What Kulsokeres::cond copies: the inner search gets x[0..i], not the whole sequence, so the
// program's time grows with the repeat's index and not with the length of the file. Counted
// through a replaced global operator new, which is why this suite has an executable of its own.
#include "firstrepeat.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <numeric>
#include <vector>

namespace {

// The largest block asked for while armed; only the test thread allocates then.
bool armed = false;
std::size_t largest = 0;

} // namespace

// The replacement is the one place where memory is managed by hand: it is the allocator.
// NOLINTBEGIN(cppcoreguidelines-no-malloc)
void* operator new(std::size_t size)
{
    if (armed && size > largest) {
        largest = size;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { std::free(p); }
// NOLINTEND(cppcoreguidelines-no-malloc)

namespace {

// Largest allocation made by one call of cond(i) on a Kulsokeres over n distinct numbers.
std::size_t largestAllocationOfCond(int n, int i, bool& found)
{
    std::vector<int> x(static_cast<std::size_t>(n));
    std::iota(x.begin(), x.end(), 0);
    x[static_cast<std::size_t>(i)] = x[0];
    const Kulsokeres pr(x);
    largest = 0;
    armed = true;
    found = pr.cond(i);
    armed = false;
    return largest;
}

TEST(KulsokeresCopy, InnerSearchGetsOnlyTheElementsUpToI)
{
    bool found = false;
    const std::size_t bytes = largestAllocationOfCond(100'000, 10, found);
    EXPECT_TRUE(found);
    EXPECT_LE(bytes, 11 * sizeof(int))
        << "cond(10) over 100,000 numbers copied " << bytes << " bytes: more than x[0..10]";
    EXPECT_GE(bytes, 11 * sizeof(int)) << "the inner search must get its own copy";
}

TEST(KulsokeresCopy, IndexZeroCopiesOneElementAndFindsNothing)
{
    bool found = true;
    const std::size_t bytes = largestAllocationOfCond(1000, 0, found);
    EXPECT_FALSE(found);
    EXPECT_EQ(bytes, sizeof(int));
}

} // namespace
