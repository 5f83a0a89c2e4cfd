// enumproc::items: an enumerator as an input view (EnumeratorView), over every kind of
// enumerator and under the standard algorithms and views.
//
// The cases that build std::views run where the compiler can compile them: clang++ 14 cannot
// compile libstdc++ 12's views, and ENUMPROC_HAVE_STD_VIEWS (tests/CMakeLists.txt) says so
// (rangeenumerator_test.cpp reports the skip for both files).
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/enumeratorview.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "label.hpp"
#include "recording.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <functional>
#include <ostream>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

namespace {

using enumproc::EnumeratorView;
using enumproc::IntervalEnumerator;
using enumproc::items;
using enumproc::testing::CallLog;
using enumproc::testing::RecordingEnumerator;

static_assert(std::ranges::input_range<EnumeratorView<int>>);
static_assert(std::ranges::view<EnumeratorView<int>>);
// Walking it drives the enumerator, so it cannot be walked twice from one position.
static_assert(!std::ranges::forward_range<EnumeratorView<int>>);
// Its iterators point at the enumerator, not into the view: an algorithm may return one.
static_assert(std::ranges::borrowed_range<EnumeratorView<int>>);
static_assert(std::same_as<std::ranges::range_value_t<EnumeratorView<std::string>>, std::string>);

template <typename E>
concept ItemsAccepts = requires(E&& e)
{
    items(std::forward<E>(e));
};
// A temporary enumerator would be gone before the walk.
static_assert(ItemsAccepts<IntervalEnumerator&>);
static_assert(!ItemsAccepts<IntervalEnumerator>);
static_assert(!ItemsAccepts<const IntervalEnumerator&>);

#if ENUMPROC_HAVE_STD_VIEWS
constexpr auto isOdd = [](int v) { return v % 2 != 0; };
constexpr auto square = [](int v) { return v * v; };
static_assert(std::ranges::input_range<decltype(std::declval<EnumeratorView<int>>() |
                                                std::views::filter(isOdd))>);
static_assert(std::ranges::input_range<decltype(std::declval<EnumeratorView<int>>() |
                                                std::views::transform(square))>);
static_assert(
    std::ranges::input_range<decltype(std::declval<EnumeratorView<int>>() | std::views::take(2))>);
#endif

// One way of consuming items(enor), the items it took, and the calls it made on enor.
struct Consumer {
    const char* label;
    std::vector<int> items;
    std::function<std::vector<int>(EnumeratorView<int>)> consume;
    std::vector<int> expected;
    CallLog calls;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

std::vector<int> rangeFor(EnumeratorView<int> view)
{
    std::vector<int> out;
    for (const int v : view) {
        out.push_back(v);
    }
    return out;
}

std::vector<int> findNine(EnumeratorView<int> view)
{
    const auto it = std::ranges::find(view, 9);
    return it == view.end() ? std::vector<int>{} : std::vector<int>{*it};
}

std::vector<int> countOdd(EnumeratorView<int> view)
{
    return {static_cast<int>(std::ranges::count_if(view, [](int v) { return v % 2 != 0; }))};
}

// A hand-written loop that steps with the postfix ++, as older code does.
std::vector<int> postfixLoop(EnumeratorView<int> view)
{
    std::vector<int> out;
    // NOLINTNEXTLINE(modernize-loop-convert): the postfix ++ is what this loop is for
    for (auto it = view.begin(); it != view.end(); it++) {
        out.push_back(*it);
    }
    return out;
}

class ItemsConsumers : public ::testing::TestWithParam<Consumer> {};

TEST_P(ItemsConsumers, TakeTheItemsWithTheProtocolsCallsInOrder)
{
    const Consumer& c = GetParam();
    CallLog log;
    RecordingEnumerator enor(c.items, log);
    EXPECT_EQ(c.consume(items(enor)), c.expected);
    EXPECT_EQ(log, c.calls);
}

const Consumer consumers[] = {
    {"rangeFor",
     {4, 9},
     rangeFor,
     {4, 9},
     {"first", "end", "current", "next", "end", "current", "next", "end"}},
    {"rangeForOverNothing", {}, rangeFor, {}, {"first", "end"}},
    {"postfixIncrementStepsTheEnumerator",
     {4, 9},
     postfixLoop,
     {4, 9},
     {"first", "end", "current", "next", "end", "current", "next", "end"}},
    // find stops on the match, with no next() after it; findNine then compares the result
    // with the end (end()) and reads it (current()).
    {"findStopsOnTheMatch",
     {4, 9, 5},
     findNine,
     {9},
     {"first", "end", "current", "next", "end", "current", "end", "current"}},
    {"findWithoutAMatchReachesTheEnd",
     {4},
     findNine,
     {},
     {"first", "end", "current", "next", "end", "end"}},
    {"countIfReadsEachItemOnce",
     {1, 2, 3},
     countOdd,
     {2},
     {"first", "end", "current", "next", "end", "current", "next", "end", "current", "next",
      "end"}},
#if ENUMPROC_HAVE_STD_VIEWS
    // The filter looks for its first match in begin(), the take stops counting at one.
    {"filterThenTakeOne",
     {4, 9, 5},
     [](EnumeratorView<int> view) {
         std::vector<int> out;
         for (const int v : view | std::views::filter(isOdd) | std::views::take(1)) {
             out.push_back(v);
         }
         return out;
     },
     {9},
     {"first", "end", "current", "next", "end", "current", "end", "current", "next", "end",
      "current"}},
#endif
};

INSTANTIATE_TEST_SUITE_P(Table, ItemsConsumers, ::testing::ValuesIn(consumers),
                         enumproc::testing::ByLabel{});

TEST(Items, EachBeginCallsFirstOnceAndSoRestartsARestartingEnumerator)
{
    CallLog log;
    RecordingEnumerator enor({1, 2}, log);
    const auto view = items(enor);
    auto it = view.begin();
    ++it;
    ASSERT_EQ(*it, 2);
    log.clear();
    EXPECT_EQ(*view.begin(), 1);
    EXPECT_EQ(log, (CallLog{"first", "current"}));
}

TEST(Items, WalksEveryKindOfEnumerator)
{
    IntervalEnumerator interval(-1, 2);
    EXPECT_EQ(std::ranges::count_if(items(interval), [](int v) { return v >= 0; }), 3);
    const std::vector<std::string> words{"ab", "c"};
    enumproc::ArrayEnumerator array(words);
    std::string joined;
    for (const std::string& w : items(array)) {
        joined += w;
    }
    EXPECT_EQ(joined, "abc");
}

TEST(Items, AnIteratorReturnedFromATemporaryViewStaysUsable)
{
    IntervalEnumerator enor(1, 10);
    auto it = std::ranges::find_if(items(enor), [](int v) { return v * v > 20; });
    ASSERT_EQ(*it, 5);
    ++it;
    EXPECT_EQ(*it, 6);
}

#if ENUMPROC_HAVE_STD_VIEWS
TEST(Items, ComposeWithFilterTransformAndTake)
{
    IntervalEnumerator enor(1, 20);
    std::vector<int> out;
    for (const int v : items(enor) | std::views::filter(isOdd) | std::views::transform(square) |
                           std::views::take(3)) {
        out.push_back(v);
    }
    EXPECT_EQ(out, (std::vector<int>{1, 9, 25}));
}
#endif

} // namespace
