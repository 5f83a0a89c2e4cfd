// IndexedEnumerator: the items of another enumerator with their positions in the walk.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/indexedenumerator.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/streamenumerator.hpp"
#include "label.hpp"
#include "recording.hpp"
#include "walk.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using enumproc::Indexed;
using enumproc::IndexedEnumerator;
using enumproc::IntervalEnumerator;
using enumproc::testing::walk;

// The wrapped enumerator must outlive the walk: a temporary does not bind, nor converts.
static_assert(std::is_constructible_v<IndexedEnumerator<int>, IntervalEnumerator&>);
static_assert(!std::is_constructible_v<IndexedEnumerator<int>, IntervalEnumerator&&>);
static_assert(!std::is_convertible_v<IntervalEnumerator&, IndexedEnumerator<int>>);
// The item type is deduced from any enumerator, through its Enumerator<Item> base, and the
// wrapped one is reached as the class it is named by; spelled with its item type alone, it
// takes any Enumerator<Item>. Both are Enumerator<Indexed<Item>>s.
static_assert(std::is_same_v<decltype(IndexedEnumerator(std::declval<IntervalEnumerator&>())),
                             IndexedEnumerator<int, IntervalEnumerator>>);
static_assert(
    std::is_same_v<decltype(IndexedEnumerator(std::declval<enumproc::Enumerator<int>&>())),
                   IndexedEnumerator<int>>);
static_assert(
    std::is_same_v<IndexedEnumerator<int>, IndexedEnumerator<int, enumproc::Enumerator<int>>>);
static_assert(
    !std::is_constructible_v<IndexedEnumerator<int, IntervalEnumerator>, IntervalEnumerator&&>);
static_assert(std::is_base_of_v<enumproc::Enumerator<Indexed<int>>,
                                IndexedEnumerator<int, IntervalEnumerator>>);
static_assert(std::is_same_v<decltype(Indexed<int>{}.index), std::uint64_t>);
// An aggregate: Indexed{index, item}.
static_assert(std::is_aggregate_v<Indexed<std::string>>);

struct IntervalCase {
    const char* label;
    int m;
    int n;
    std::vector<Indexed<int>> expected;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class IndexedInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IndexedInterval, PairsEachItemWithItsPositionFromZero)
{
    const IntervalCase& c = GetParam();
    IntervalEnumerator inner(c.m, c.n);
    IndexedEnumerator enor(inner);
    EXPECT_EQ(walk(enor), c.expected);
    // first() again: the interval restarts, and so does the count.
    EXPECT_EQ(walk(enor), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IndexedInterval,
    ::testing::Values(IntervalCase{"empty", 1, 0, {}}, IntervalCase{"one", 7, 7, {{0, 7}}},
                      IntervalCase{"negatives", -2, 1, {{0, -2}, {1, -1}, {2, 0}, {3, 1}}}),
    enumproc::testing::ByLabel{});

TEST(IndexedEnumerator, ForwardsEachCallOnceInTheProtocolsOrder)
{
    enumproc::testing::CallLog log;
    enumproc::testing::RecordingEnumerator inner({4, 9}, log);
    IndexedEnumerator enor(inner);
    const auto items = walk(enor);
    EXPECT_EQ(items, (std::vector<Indexed<int>>{{0, 4}, {1, 9}}));
    EXPECT_EQ(log, (enumproc::testing::CallLog{"first", "end", "current", "next", "end", "current",
                                               "next", "end"}));
}

TEST(IndexedEnumerator, IndexRestartsAtEveryFirstEvenWhereTheWalkGoesOn)
{
    // A stream is walked once: the second first() goes on from the next line, counting from 0.
    std::istringstream in("5 6\n7 8\n");
    enumproc::StreamEnumerator<int> inner(in);
    IndexedEnumerator enor(inner);
    enor.first();
    ASSERT_FALSE(enor.end());
    EXPECT_EQ(enor.current(), (Indexed<int>{0, 5}));
    enor.next();
    EXPECT_EQ(enor.current(), (Indexed<int>{1, 6}));
    EXPECT_EQ(walk(enor), (std::vector<Indexed<int>>{{0, 7}, {1, 8}}));
}

// The maximum and its position, as a user writes it: one override.
class MaxAt final : public enumproc::MaxSearch<Indexed<int>, int> {
    [[nodiscard]] int func(const Indexed<int>& e) const final { return e.item; }
};

struct MaxCase {
    const char* label;
    std::string input;
    bool found;
    int max;
    std::uint64_t index;
};

class MaxSearchOverPositions : public ::testing::TestWithParam<MaxCase> {};

TEST_P(MaxSearchOverPositions, GivesTheMaximumAndItsFirstPosition)
{
    const MaxCase& c = GetParam();
    std::istringstream in(c.input);
    enumproc::StreamEnumerator<int> numbers(in);
    IndexedEnumerator enor(numbers);
    MaxAt pr;
    pr.addEnumerator(&enor);
    pr.run();
    ASSERT_EQ(pr.found(), c.found);
    if (c.found) {
        EXPECT_EQ(pr.opt(), c.max);
        EXPECT_EQ(pr.optElem(), (Indexed<int>{c.index, c.max}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MaxSearchOverPositions,
    ::testing::Values(MaxCase{"noNumbers", "\n\n", false, 0, 0},
                      MaxCase{"maxFirst", "9 2 3\n", true, 9, 0},
                      MaxCase{"maxLastAcrossLines", "1 2\n\n3 14\n", true, 14, 3},
                      MaxCase{"tieKeepsTheEarliest", "3 9 2\n9 1\n", true, 9, 1},
                      MaxCase{"allNegative", "-5 -3 -8\n", true, -3, 1}),
    enumproc::testing::ByLabel{});

// An enumerator named by a base class that it overrides: the calls still reach its own
// operations, whichever class the IndexedEnumerator is told.
class EvensOfArray final : public enumproc::ArrayEnumerator<int> {
public:
    using ArrayEnumerator::ArrayEnumerator;
    void next() override
    {
        ArrayEnumerator::next();
        ArrayEnumerator::next();
    }
};

TEST(IndexedEnumerator, ReachesTheWrappedEnumeratorsOwnOverridesThroughItsNamedBase)
{
    const std::vector<int> numbers{10, 11, 12, 13, 14};
    EvensOfArray evens(numbers);
    enumproc::ArrayEnumerator<int>& asArray = evens;
    IndexedEnumerator enor(asArray);
    static_assert(
        std::is_same_v<decltype(enor), IndexedEnumerator<int, enumproc::ArrayEnumerator<int>>>);
    EXPECT_EQ(walk(enor), (std::vector<Indexed<int>>{{0, 10}, {1, 12}, {2, 14}}));
}

TEST(IndexedEnumerator, WrapsAnArrayOfStrings)
{
    const std::vector<std::string> words{"a", "bb"};
    enumproc::ArrayEnumerator<std::string> inner(words);
    IndexedEnumerator enor(inner);
    EXPECT_EQ(walk(enor), (std::vector<Indexed<std::string>>{{0, "a"}, {1, "bb"}}));
}

// An enumerator of one item, forever: the cheapest walk there is, so that 2^32 + 1 steps of an
// IndexedEnumerator over it take seconds (label long). It counts its own steps, so the test
// shows the walk really went that far.
class Endless final : public enumproc::Enumerator<int> {
public:
    void first() override { steps = 0; }
    void next() override { ++steps; }
    [[nodiscard]] bool end() const override { return false; }
    [[nodiscard]] int current() const override { return 7; }

    std::uint64_t steps{0};
};

// A file may hold more items than 32 bits count: the item after the 2^32-th is at 2^32, not
// back at 0.
TEST(IndexedEnumeratorLong, TheItemAfterThe2To32thHasIndex2To32)
{
    constexpr std::uint64_t twoTo32 = std::uint64_t{1} << 32U;
    Endless items;
    IndexedEnumerator enor(items);
    enor.first();
    for (std::uint64_t k = 0; k < twoTo32; ++k) {
        enor.next();
    }
    ASSERT_EQ(items.steps, twoTo32);
    EXPECT_EQ(enor.current(), (Indexed<int>{twoTo32, 7}));
    enor.next();
    EXPECT_EQ(enor.current().index, twoTo32 + 1);
}

} // namespace
