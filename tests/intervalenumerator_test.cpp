// IntervalEnumerator: the integers of a closed interval, and the enumerator protocol.
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "label.hpp"
#include "walk.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <vector>

namespace {

using enumproc::IntervalEnumerator;
using enumproc::testing::walk;

struct Interval {
    const char* label;
    int m;
    int n;
    std::vector<int> expected;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class IntervalBounds : public ::testing::TestWithParam<Interval> {};

TEST_P(IntervalBounds, YieldsEveryIntegerFromLowerToUpperBoundInclusive)
{
    const Interval& c = GetParam();
    IntervalEnumerator enor(c.m, c.n);
    EXPECT_EQ(walk(enor), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntervalBounds,
    ::testing::Values(
        Interval{"single", 0, 0, {0}}, Interval{"several", 1, 4, {1, 2, 3, 4}},
        Interval{"emptyByOne", 1, 0, {}}, Interval{"emptyByTwo", 1, -1, {}},
        Interval{"negative", -2, 1, {-2, -1, 0, 1}},
        Interval{"nearIntMax", INT_MAX - 2, INT_MAX - 1, {INT_MAX - 2, INT_MAX - 1}},
        Interval{"upToIntMax", INT_MAX - 2, INT_MAX, {INT_MAX - 2, INT_MAX - 1, INT_MAX}},
        Interval{"onlyIntMax", INT_MAX, INT_MAX, {INT_MAX}},
        Interval{"emptyBelowIntMax", INT_MAX, INT_MAX - 1, {}},
        Interval{"atIntMin", INT_MIN, INT_MIN, {INT_MIN}},
        Interval{"fromIntMin", INT_MIN, INT_MIN + 2, {INT_MIN, INT_MIN + 1, INT_MIN + 2}},
        Interval{"emptyAboveIntMin", INT_MIN + 1, INT_MIN, {}},
        Interval{"emptyFromIntMaxToIntMin", INT_MAX, INT_MIN, {}}),
    enumproc::testing::ByLabel{});

// Past the end of a bound at the limits there is no int left for the position: the end must
// hold however often next() is called, and first() must still restart the same walk.
TEST_P(IntervalBounds, NextPastTheEndKeepsEndTrueAndFirstRestartsTheSameWalk)
{
    const Interval& c = GetParam();
    IntervalEnumerator enor(c.m, c.n);
    ASSERT_EQ(walk(enor), c.expected);
    for (int k = 0; k < 3; ++k) {
        enor.next();
        EXPECT_TRUE(enor.end()) << "after " << k + 1 << " next() past the end";
    }
    EXPECT_EQ(walk(enor), c.expected);
}

// The interval of every int: no int is left over for the end, so only its start is walked.
TEST(IntervalEnumerator, WholeRangeOfIntStartsAtIntMinAndGoesUp)
{
    IntervalEnumerator enor(INT_MIN, INT_MAX);
    enor.first();
    ASSERT_FALSE(enor.end());
    EXPECT_EQ(enor.current(), INT_MIN);
    enor.next();
    enor.next();
    ASSERT_FALSE(enor.end());
    EXPECT_EQ(enor.current(), INT_MIN + 2);
}

// Regression: the step past INT_MAX overflowed, and a search over the top of int "found"
// INT_MIN as a negative item.
class FindNegative final : public enumproc::LinSearch<int, false> {
protected:
    [[nodiscard]] bool cond(const int& e) const override { return e < 0; }
};

TEST(IntervalEnumerator, SearchOverTheTopOfIntEndsWithoutFindingANegative)
{
    IntervalEnumerator enor(INT_MAX - 1, INT_MAX);
    FindNegative pr;
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_FALSE(pr.found());
    EXPECT_EQ(pr.elem(), INT_MAX);
    EXPECT_TRUE(enor.end());
}

// The intervals that end at INT_MAX, walked to their end and started again: no int is left
// above the bound for the end, so the end is a state of its own that first() must leave. Each
// walks up to 2^32 items and takes seconds (label long).
struct LongInterval {
    const char* label;
    int m;
    std::uint64_t count;
};

class IntervalEnumeratorLong : public ::testing::TestWithParam<LongInterval> {};

TEST_P(IntervalEnumeratorLong, WalksToIntMaxEndsAndRestartsAtTheLowerBound)
{
    const LongInterval& c = GetParam();
    IntervalEnumerator enor(c.m, INT_MAX);
    for (int walkNo = 1; walkNo <= 2; ++walkNo) {
        SCOPED_TRACE(walkNo == 1 ? "first walk" : "second walk");
        enor.first();
        ASSERT_FALSE(enor.end());
        ASSERT_EQ(enor.current(), c.m);
        std::uint64_t count = 0;
        int last = c.m;
        int expected = c.m;
        bool inOrder = true;
        // Stops at INT_MAX whatever end() says, so that a walk that wraps around fails here
        // instead of going on for ever.
        while (!enor.end()) {
            last = enor.current();
            inOrder = inOrder && last == expected;
            ++count;
            enor.next();
            if (last == INT_MAX) {
                break;
            }
            ++expected;
        }
        EXPECT_TRUE(inOrder);
        EXPECT_EQ(last, INT_MAX);
        EXPECT_EQ(count, c.count);
        EXPECT_TRUE(enor.end());
        enor.next();
        EXPECT_TRUE(enor.end()) << "after a next() past the end";
        // The end of the walk over every int is a state of its own; the bounds are the same.
        EXPECT_EQ(enor.lower(), c.m);
        EXPECT_EQ(enor.upper(), INT_MAX);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, IntervalEnumeratorLong,
                         ::testing::Values(LongInterval{"everyInt", INT_MIN,
                                                        std::uint64_t{1} << 32U},
                                           LongInterval{"everyIntButIntMin", INT_MIN + 1,
                                                        (std::uint64_t{1} << 32U) - 1}),
                         enumproc::testing::ByLabel{});

} // namespace
