// ArrayEnumerator: the items of a vector or a span, in order, without owning them.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/summation.hpp"
#include "label.hpp"
#include "sum.hpp"
#include "walk.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using enumproc::ArrayEnumerator;
using enumproc::testing::walk;

// What compiles: lvalue containers and spans. What does not: a temporary container, which
// would be destroyed before the walk, and an implicit conversion to the enumerator.
static_assert(std::is_constructible_v<ArrayEnumerator<int>, std::vector<int>&>);
static_assert(std::is_constructible_v<ArrayEnumerator<int>, const std::vector<int>&>);
static_assert(std::is_constructible_v<ArrayEnumerator<int>, std::span<int>>);
static_assert(std::is_constructible_v<ArrayEnumerator<int>, std::span<const int, 3>>);
static_assert(std::is_constructible_v<ArrayEnumerator<int>, std::array<int, 3>&>);
static_assert(!std::is_constructible_v<ArrayEnumerator<int>, std::vector<int>>);
static_assert(!std::is_constructible_v<ArrayEnumerator<int>, std::vector<int>&&>);
static_assert(!std::is_constructible_v<ArrayEnumerator<int>, const std::vector<int>&&>);
static_assert(!std::is_constructible_v<ArrayEnumerator<int>, std::array<int, 3>>);
static_assert(!std::is_convertible_v<const std::vector<int>&, ArrayEnumerator<int>>);
// A braced list is a temporary too: it makes a temporary vector, which the vector's deleted
// overload refuses; a temporary std::initializer_list or array is refused by the template for
// other containers. Each of the two must keep refusing.
template <typename E>
concept TakesABracedList = requires
{
    E({1, 2, 3});
};
template <typename E>
concept TakesEmptyBraces = requires
{
    E({});
};
static_assert(!TakesABracedList<ArrayEnumerator<int>>);
static_assert(!TakesEmptyBraces<ArrayEnumerator<int>>);
static_assert(!std::is_constructible_v<ArrayEnumerator<int>, std::initializer_list<int>>);
static_assert(!std::is_constructible_v<ArrayEnumerator<int>, const std::initializer_list<int>&&>);
static_assert(!std::is_constructible_v<ArrayEnumerator<std::string>, std::vector<std::string>>);
static_assert(!std::is_constructible_v<ArrayEnumerator<int>, std::array<int, 3>&&>);
// A list object that lives on is storage like any other.
static_assert(std::is_constructible_v<ArrayEnumerator<int>, std::initializer_list<int>&>);
static_assert(std::is_constructible_v<ArrayEnumerator<int>, const std::initializer_list<int>&>);
// The item type is deduced from a vector and from a span of any extent or constness.
static_assert(std::is_same_v<decltype(ArrayEnumerator(std::declval<std::vector<int>&>())),
                             ArrayEnumerator<int>>);
static_assert(std::is_same_v<decltype(ArrayEnumerator(std::declval<std::span<int, 2>>())),
                             ArrayEnumerator<int>>);
static_assert(std::is_same_v<decltype(ArrayEnumerator(std::declval<std::span<const long>>())),
                             ArrayEnumerator<long>>);

struct Slice {
    const char* label;
    std::vector<int> storage;
    std::size_t offset;
    std::size_t count;
    std::vector<int> expected;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class ArraySlices : public ::testing::TestWithParam<Slice> {};

TEST_P(ArraySlices, YieldsTheItemsOfTheSpanInOrder)
{
    const Slice& c = GetParam();
    ArrayEnumerator<int> enor(std::span<const int>(c.storage).subspan(c.offset, c.count));
    EXPECT_EQ(walk(enor), c.expected);
}

TEST_P(ArraySlices, FromTheWholeVectorYieldsEveryElement)
{
    const Slice& c = GetParam();
    ArrayEnumerator enor(c.storage);
    EXPECT_EQ(walk(enor), c.storage);
}

INSTANTIATE_TEST_SUITE_P(Table, ArraySlices,
                         ::testing::Values(Slice{"empty", {}, 0, 0, {}},
                                           Slice{"emptyPartOfAVector", {1, 2}, 1, 0, {}},
                                           Slice{"single", {7}, 0, 1, {7}},
                                           Slice{"whole", {3, 1, 2}, 0, 3, {3, 1, 2}},
                                           Slice{"middle", {1, 2, 3, 4, 5}, 1, 3, {2, 3, 4}},
                                           Slice{"tail", {1, 2, 3}, 2, 1, {3}},
                                           Slice{"repeatsAndExtremes",
                                                 {-2147483647 - 1, 0, 0, 2147483647},
                                                 0,
                                                 4,
                                                 {-2147483647 - 1, 0, 0, 2147483647}}),
                         enumproc::testing::ByLabel{});

TEST(ArrayEnumerator, WalksANamedInitializerList)
{
    const std::initializer_list<int> list{5, -1, 5};
    ArrayEnumerator enor(list);
    EXPECT_EQ(walk(enor), (std::vector<int>{5, -1, 5}));
}

// It refers to the caller's elements: a change made after construction is what it yields.
TEST(ArrayEnumerator, ReadsTheCallersElementsNotACopy)
{
    std::vector<int> v{1, 2, 3};
    ArrayEnumerator enor(v);
    v[1] = 20;
    EXPECT_EQ(walk(enor), (std::vector<int>{1, 20, 3}));
}

// Over a vector, each first() takes what the vector holds then: an enumerator made before its
// vector is filled, or kept while the vector grows or shrinks between walks, walks the vector
// as it stands (before, the size at construction was kept and a grown vector read freed memory).
struct VectorChange {
    const char* label;
    std::vector<int> before;
    std::function<void(std::vector<int>&)> change;
    std::vector<int> expected;
};

class ArrayOverAChangedVector : public ::testing::TestWithParam<VectorChange> {};

TEST_P(ArrayOverAChangedVector, WalksWhatTheVectorHoldsAtFirst)
{
    const VectorChange& c = GetParam();
    std::vector<int> v = c.before;
    ArrayEnumerator enor(v);
    (void)walk(enor);
    c.change(v);
    EXPECT_EQ(walk(enor), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArrayOverAChangedVector,
    ::testing::Values(
        VectorChange{"filledAfterConstruction",
                     {},
                     [](std::vector<int>& v) {
                         for (int k = 1; k <= 5; ++k) {
                             v.push_back(k);
                         }
                     },
                     {1, 2, 3, 4, 5}},
        VectorChange{"grownPastItsCapacity",
                     {7},
                     [](std::vector<int>& v) { v.assign(1000, 3); },
                     std::vector<int>(1000, 3)},
        VectorChange{"shrunk", {1, 2, 3}, [](std::vector<int>& v) { v.pop_back(); }, {1, 2}},
        VectorChange{"emptied", {1, 2, 3}, [](std::vector<int>& v) { v.clear(); }, {}}),
    enumproc::testing::ByLabel{});

TEST(ArrayEnumerator, ACopyWalksOnFromTheSamePositionIndependently)
{
    const std::vector<int> v{1, 2, 3};
    ArrayEnumerator enor(v);
    enor.first();
    enor.next();
    ArrayEnumerator<int> copy = enor;
    copy.next();
    EXPECT_EQ(enor.current(), 2);
    EXPECT_EQ(copy.current(), 3);
}

// current() copies: read twice, an item that owns memory is the same both times.
TEST(ArrayEnumerator, CurrentCopiesAnItemThatIsNotTrivial)
{
    std::vector<std::string> words{"alpha", "", "gamma"};
    ArrayEnumerator enor(words);
    enor.first();
    const std::string once = enor.current();
    EXPECT_EQ(enor.current(), once);
    EXPECT_EQ(walk(enor), words);
}

// The patterns over it: a search that stops early, and a fold over every item.
class FirstNegative final : public enumproc::LinSearch<int, false> {
protected:
    [[nodiscard]] bool cond(const int& e) const final { return e < 0; }
};

using enumproc::testing::Sum;

TEST(ArrayEnumerator, LinSearchFindsTheFirstMatchAndRunsAgainFromTheStart)
{
    const std::vector<int> v{3, 0, -4, 5, -6};
    ArrayEnumerator enor(v);
    FirstNegative pr;
    pr.addEnumerator(&enor);
    pr.run();
    ASSERT_TRUE(pr.found());
    EXPECT_EQ(pr.elem(), -4);
    EXPECT_EQ(enor.current(), 5);
    pr.run();
    EXPECT_EQ(pr.elem(), -4);
}

TEST(ArrayEnumerator, LinSearchOverASpanWithoutAMatchIsNotFound)
{
    const std::array<int, 4> a{-1, 2, 3, -4};
    ArrayEnumerator enor{std::span(a).subspan(1, 2)};
    FirstNegative pr;
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_FALSE(pr.found());
}

TEST(ArrayEnumerator, SummationAddsEveryItemWithoutOverflowingInt)
{
    const std::vector<int> v{2147483647, 2147483647, -5};
    ArrayEnumerator enor(v);
    Sum pr;
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_EQ(pr.result(), 4294967289LL);
}

} // namespace
