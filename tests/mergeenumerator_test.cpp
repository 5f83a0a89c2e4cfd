// MergeEnumerator: two ordered enumerators merged in one pass, each item marked with its side.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/counting.hpp"
#include "enumproc/enumeratorview.hpp"
#include "enumproc/mergeenumerator.hpp"
#include "enumproc/streamenumerator.hpp"
#include "label.hpp"
#include "recording.hpp"
#include "walk.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using enumproc::ArrayEnumerator;
using enumproc::Merged;
using enumproc::MergeEnumerator;
using enumproc::MergeErrors;
using enumproc::MergeSide;
using enumproc::testing::walk;

// Both sides must outlive the walk: a temporary does not bind.
static_assert(
    std::is_constructible_v<MergeEnumerator<int>, ArrayEnumerator<int>&, ArrayEnumerator<int>&>);
// The deleted binding is checked for each side in turn, with a valid lvalue on the other, so a
// constructor that refuses a temporary on only one side fails one of these two asserts.
static_assert(
    !std::is_constructible_v<MergeEnumerator<int>, ArrayEnumerator<int>&&, ArrayEnumerator<int>&>);
static_assert(
    !std::is_constructible_v<MergeEnumerator<int>, ArrayEnumerator<int>&, ArrayEnumerator<int>&&>);
// The item type is deduced from the two sides, through their Enumerator<Item> base.
static_assert(std::is_same_v<decltype(MergeEnumerator(std::declval<ArrayEnumerator<int>&>(),
                                                      std::declval<ArrayEnumerator<int>&>())),
                             MergeEnumerator<int>>);

// The side that has no item holds 0 here, and the comparisons with a walk's result look at that
// field too: a merge that left an old value in the absent side would not equal l(v), r(v) or b(v).
Merged<int> l(int v) { return {MergeSide::LEFT, v, 0}; }
Merged<int> r(int v) { return {MergeSide::RIGHT, 0, v}; }
Merged<int> b(int v) { return {MergeSide::BOTH, v, v}; }

// The merge written plainly over two sorted vectors, with indices: the reference for the table
// and the random inputs.
std::vector<Merged<int>> model(const std::vector<int>& left, const std::vector<int>& right)
{
    std::vector<Merged<int>> out;
    std::size_t i = 0;
    std::size_t j = 0;
    // Runs until both vectors are used up, so whatever remains on the longer side is still
    // emitted. Each pass advances at least one index, and two empty inputs give an empty result.
    while (i < left.size() || j < right.size()) {
        // The tests for an exhausted side come before the comparison, so neither index is read
        // past its end. Once the right is used up, the left must still have an item, because the
        // loop condition held.
        if (j == right.size() || (i < left.size() && left[i] < right[j])) {
            out.push_back(l(left[i++]));
        } else if (i == left.size() || right[j] < left[i]) {
            // Getting here means that the right still has an item, so right[j] is valid. The test
            // of i comes first because left[i] does not exist once the left is exhausted.
            out.push_back(r(right[j++]));
        } else {
            // Neither item is less than the other, so they match, and one is taken from each side.
            // Repeats therefore pair one to one: {1, 1, 1, 2} with {1, 1, 2, 2} gives b(1), b(1),
            // then l(1) because 1 < 2, then b(2), and r(2) once the left is exhausted.
            out.push_back(b(left[i]));
            ++i;
            ++j;
        }
    }
    return out;
}

struct MergeCase {
    const char* label;
    std::vector<int> left;
    std::vector<int> right;
    std::vector<Merged<int>> expected;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class MergeTable : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeTable, YieldsBothSidesInOrderEachMarkedWithItsSide)
{
    const MergeCase& c = GetParam();
    ArrayEnumerator<int> left(c.left);
    ArrayEnumerator<int> right(c.right);
    MergeEnumerator enor(left, right);
    EXPECT_EQ(walk(enor), c.expected);
    // Holds the hand-written row against the plain merge, so a mistake in a row's expected items
    // shows up separately from a mistake in the enumerator.
    EXPECT_EQ(c.expected, model(c.left, c.right));
    // first() again: both arrays restart, and so does the merge.
    EXPECT_EQ(walk(enor), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MergeTable,
    ::testing::Values(
        MergeCase{"bothEmpty", {}, {}, {}}, MergeCase{"leftEmpty", {}, {1, 2}, {r(1), r(2)}},
        MergeCase{"rightEmpty", {3}, {}, {l(3)}},
        MergeCase{"interleaved", {1, 4, 6}, {2, 4, 9}, {l(1), r(2), b(4), l(6), r(9)}},
        MergeCase{
            "repeatsMatchedOneToOne", {1, 1, 1, 2}, {1, 1, 2, 2}, {b(1), b(1), l(1), b(2), r(2)}},
        MergeCase{"allEqual", {5, 5}, {5, 5}, {b(5), b(5)}},
        MergeCase{"leftAllBefore", {-3, -1}, {0, 7}, {l(-3), l(-1), r(0), r(7)}},
        MergeCase{"rightAllBefore", {8}, {1, 2, 3}, {r(1), r(2), r(3), l(8)}},
        MergeCase{"repeatsOnOneSideOnly", {2, 2, 2}, {2}, {b(2), l(2), l(2)}}),
    enumproc::testing::ByLabel{});

// The items in before end with the one whose next() throws: that item has already been yielded
// when its successor is found to be smaller.
struct OrderCase {
    const char* label;
    std::vector<int> left;
    std::vector<int> right;
    // What the walk yields before next() finds the item out of order.
    std::vector<Merged<int>> before;
    MergeErrors::Exceptions error;
};

class OutOfOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OutOfOrder, ThrowsForTheSideAsSoonAsItsItemIsReachedAndEnds)
{
    const OrderCase& c = GetParam();
    ArrayEnumerator<int> left(c.left);
    ArrayEnumerator<int> right(c.right);
    MergeEnumerator enor(left, right);
    // Declared outside the try, as is thrown, so that the items collected before the exception can
    // still be compared afterwards.
    std::vector<Merged<int>> seen;
    // Stays empty when the walk ends normally, which keeps "nothing thrown" apart from every error
    // value.
    std::optional<MergeErrors::Exceptions> thrown;
    try {
        for (enor.first(); !enor.end(); enor.next()) {
            // Recorded before next() runs, so an item is kept even when the step after it throws.
            seen.push_back(enor.current());
        }
    } catch (MergeErrors::Exceptions e) {
        thrown = e;
    }
    EXPECT_EQ(seen, c.before);
    // An assertion that stops the test, since the next line dereferences the optional and that
    // needs a value.
    ASSERT_TRUE(thrown.has_value());
    EXPECT_EQ(*thrown, c.error);
    // After the throw the merge counts as ended, so a caller that catches the error and tests
    // end() again does not go on with the unordered side.
    EXPECT_TRUE(enor.end());
}

// In leftInTheMiddle, 1, 2 and 4 come out in order; stepping the left past 4 reaches 3, which is
// less than 4, so the walk throws and 6 is never yielded. In rightAtTheEndAfterAMatch, the match
// on 4 advances both sides, and only the right then stands on a smaller item.
INSTANTIATE_TEST_SUITE_P(
    Table, OutOfOrder,
    ::testing::Values(
        OrderCase{"leftAtStart", {2, 1, 3}, {5}, {l(2)}, MergeErrors::LEFT_OUT_OF_ORDER},
        OrderCase{"leftInTheMiddle",
                  {1, 4, 3, 6},
                  {2},
                  {l(1), r(2), l(4)},
                  MergeErrors::LEFT_OUT_OF_ORDER},
        OrderCase{"leftAtTheEnd", {1, 2, 0}, {}, {l(1), l(2)}, MergeErrors::LEFT_OUT_OF_ORDER},
        OrderCase{"rightAtStart", {9}, {3, 2}, {r(3)}, MergeErrors::RIGHT_OUT_OF_ORDER},
        OrderCase{"rightInTheMiddle",
                  {1, 5},
                  {2, 7, 6, 8},
                  {l(1), r(2), l(5), r(7)},
                  MergeErrors::RIGHT_OUT_OF_ORDER},
        OrderCase{"rightAtTheEndAfterAMatch", {4}, {4, 3}, {b(4)}, MergeErrors::RIGHT_OUT_OF_ORDER},
        // Found however far the other side is behind: 7 then 6 on the left, the right at 1.
        OrderCase{"leftWhileTheRightWaits", {7, 6}, {9}, {l(7)}, MergeErrors::LEFT_OUT_OF_ORDER}),
    enumproc::testing::ByLabel{});

TEST(MergeEnumerator, WalksEachSideOnceThroughTheProtocolNeverMoreThanOneItemAhead)
{
    // One log for each side, so that the calls made on one can be checked without the interleaving
    // with the other.
    enumproc::testing::CallLog leftLog;
    enumproc::testing::CallLog rightLog;
    enumproc::testing::RecordingEnumerator left({1, 3}, leftLog);
    enumproc::testing::RecordingEnumerator right({2, 3}, rightLog);
    MergeEnumerator enor(left, right);
    // After each item, each side stands on the first of its items not yet yielded.
    const std::vector<std::pair<std::size_t, std::size_t>> positions{{0, 0}, {1, 0}, {1, 1}};
    std::vector<std::pair<std::size_t, std::size_t>> seen;
    std::vector<Merged<int>> items;
    for (enor.first(); !enor.end(); enor.next()) {
        // The positions are taken while the item is current. At l(1) both sides stand at 0; next()
        // then moves only the left, giving {1, 0} for r(2), and then only the right, giving {1, 1}
        // for b(3).
        seen.emplace_back(left.position(), right.position());
        items.push_back(enor.current());
    }
    EXPECT_EQ(items, (std::vector<Merged<int>>{l(1), r(2), b(3)}));
    EXPECT_EQ(seen, positions);
    // One current() per item, each after an end() that was false; one next() per item.
    const enumproc::testing::CallLog expected{"first", "end",     "current", "next",
                                              "end",   "current", "next",    "end"};
    // Both sides have two items, so the same sequence fits both. The whole log is compared, so
    // even one extra end() or current() on either side fails the test.
    EXPECT_EQ(leftLog, expected);
    EXPECT_EQ(rightLog, expected);
}

// A side that is walked once (a stream) is read once: the merge asks nothing twice of it.
TEST(MergeEnumerator, MergesTwoStreamsOfWords)
{
    // Both texts must already be in order, as for arrays. The spaces and line breaks in the second
    // one both separate words.
    std::istringstream one("apple\ncherry\nfig\n");
    std::istringstream two("banana cherry\nfig fig\n");
    enumproc::StreamEnumerator<std::string> left(one);
    enumproc::StreamEnumerator<std::string> right(two);
    MergeEnumerator enor(left, right);
    std::vector<std::pair<MergeSide, std::string>> got;
    for (const Merged<std::string>& m : enumproc::items(enor)) {
        // item() gives the value of whichever side has one, so "banana" is found although the left
        // holds nothing for it.
        got.emplace_back(m.side, m.item());
    }
    EXPECT_EQ(got, (std::vector<std::pair<MergeSide, std::string>>{{MergeSide::LEFT, "apple"},
                                                                   {MergeSide::RIGHT, "banana"},
                                                                   {MergeSide::BOTH, "cherry"},
                                                                   {MergeSide::BOTH, "fig"},
                                                                   {MergeSide::RIGHT, "fig"}}));
}

struct Account {
    std::string name;
    int amount{0};

    // Compares name and amount, whereas the merge below matches on name alone, so a result that
    // repeated one side's record in place of the other's would be noticed.
    [[nodiscard]] friend bool operator==(const Account&, const Account&) = default;
};

TEST(MergeEnumerator, MatchesRecordsByAKeyAndKeepsBothRecords)
{
    // Both lists are in order of name, the key they are merged by; the amounts need no order.
    const std::vector<Account> before{{"ann", 3}, {"bob", 5}, {"eve", 1}};
    const std::vector<Account> after{{"bob", 7}, {"cy", 2}, {"eve", 1}};
    ArrayEnumerator<Account> left(before);
    ArrayEnumerator<Account> right(after);
    // The two bob records differ in amount, 5 and 7, but have equal keys, so they come out as one
    // BOTH item carrying each side's own record.
    MergeEnumerator enor(left, right, enumproc::byKey(&Account::name));
    const std::vector<Merged<Account>> expected{{MergeSide::LEFT, {"ann", 3}, {}},
                                                {MergeSide::BOTH, {"bob", 5}, {"bob", 7}},
                                                {MergeSide::RIGHT, {}, {"cy", 2}},
                                                {MergeSide::BOTH, {"eve", 1}, {"eve", 1}}};
    EXPECT_EQ(walk(enor), expected);
}

TEST(MergeEnumerator, OrdersByTheComparisonGiven)
{
    // Descending input is in order only under the comparison passed below. With the default
    // ascending order, stepping from 9 to 4 would be an error.
    const std::vector<int> down{9, 4, 4, 1};
    const std::vector<int> alsoDown{5, 4};
    ArrayEnumerator<int> left(down);
    ArrayEnumerator<int> right(alsoDown);
    MergeEnumerator enor(left, right, std::greater<>{});
    // Under greater, 9 precedes 5 and 5 precedes 4. One 4 from each side then matches, and the
    // left's second 4 and its 1 follow unmatched.
    EXPECT_EQ(walk(enor), (std::vector<Merged<int>>{l(9), r(5), b(4), l(4), l(1)}));
}

// The intersection's size, a Counting away.
class InBoth final : public enumproc::Counting<Merged<int>> {
    [[nodiscard]] bool cond(const Merged<int>& e) const final { return e.side == MergeSide::BOTH; }
};

TEST(MergeEnumerator, CountsTheIntersectionWithACounting)
{
    const std::vector<int> a{1, 2, 2, 3, 5};
    const std::vector<int> c{2, 2, 2, 5, 8};
    ArrayEnumerator<int> left(a);
    ArrayEnumerator<int> right(c);
    MergeEnumerator enor(left, right);
    InBoth pr;
    pr.addEnumerator(&enor);
    pr.run();
    // Repeats count as often as they pair up: two 2s and one 5 make 3. The right's third 2 has no
    // partner and comes out marked RIGHT, so cond rejects it.
    EXPECT_EQ(pr.result(), 3U);
}

// One type for every Item and comparison.
static_assert(std::is_same_v<MergeEnumerator<std::string>::Exceptions,
                             MergeEnumerator<int, std::greater<>>::Exceptions>);

// 500 random pairs of sorted inputs with many repeats: the items marked both are
// std::set_intersection, those marked left std::set_difference, every item's value
// std::set_union, each with its multiplicities.
TEST(MergeEnumerator, AgreesWithTheStandardSetAlgorithmsOnRandomInputs)
{
    // The fixed seed makes every run draw the same sequence, so a failing round can be reproduced
    // from its number.
    std::mt19937 gen(20261224U);
    for (int round = 0; round < 500; ++round) {
        // Sizes start at 0, so empty sides can occur. With only seven possible values, a side of
        // more than seven items must contain a repeat.
        std::uniform_int_distribution<std::size_t> size(0, 12);
        std::uniform_int_distribution<int> value(0, 6);
        std::vector<int> a(size(gen));
        std::vector<int> c(size(gen));
        std::generate(a.begin(), a.end(), [&] { return value(gen); });
        std::generate(c.begin(), c.end(), [&] { return value(gen); });
        // The merge and the standard set algorithms both require sorted input.
        std::sort(a.begin(), a.end());
        std::sort(c.begin(), c.end());

        ArrayEnumerator<int> left(a);
        ArrayEnumerator<int> right(c);
        MergeEnumerator enor(left, right);
        std::vector<int> all;
        std::vector<int> both;
        std::vector<int> leftOnly;
        std::vector<int> rightOnly;
        for (const Merged<int>& m : enumproc::items(enor)) {
            // A matched pair adds one entry here, not two, which agrees with set_union: for a
            // value occurring m times on one side and n on the other it keeps the larger count.
            // With three 1s against two, all gets three, both gets two and leftOnly gets one.
            all.push_back(m.item());
            if (m.side == MergeSide::BOTH) {
                both.push_back(m.item());
            } else {
                (m.side == MergeSide::LEFT ? leftOnly : rightOnly).push_back(m.item());
            }
        }
        std::vector<int> expected;
        std::set_union(a.begin(), a.end(), c.begin(), c.end(), std::back_inserter(expected));
        ASSERT_EQ(all, expected) << "round " << round;
        // back_inserter appends, so the previous result has to be cleared before each reuse.
        expected.clear();
        std::set_intersection(a.begin(), a.end(), c.begin(), c.end(), std::back_inserter(expected));
        ASSERT_EQ(both, expected) << "round " << round;
        expected.clear();
        std::set_difference(a.begin(), a.end(), c.begin(), c.end(), std::back_inserter(expected));
        ASSERT_EQ(leftOnly, expected) << "round " << round;
        expected.clear();
        // The arguments are swapped because a difference is not symmetric: this one keeps what the
        // right has beyond the left.
        std::set_difference(c.begin(), c.end(), a.begin(), a.end(), std::back_inserter(expected));
        ASSERT_EQ(rightOnly, expected) << "round " << round;
    }
}

} // namespace
