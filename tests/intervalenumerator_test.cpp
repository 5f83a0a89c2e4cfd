// IntervalEnumerator: the integers of a closed interval, and the enumerator protocol.
#include "enumproc/intervalenumerator.hpp"
#include "support/label.hpp"
#include "support/walk.hpp"

#include <gtest/gtest.h>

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

std::ostream& operator<<(std::ostream& os, const Interval& c) { return os << c.label; }

class IntervalBounds : public ::testing::TestWithParam<Interval> {};

TEST_P(IntervalBounds, YieldsEveryIntegerFromLowerToUpperBoundInclusive)
{
    const Interval& c = GetParam();
    IntervalEnumerator enor(c.m, c.n);
    EXPECT_EQ(walk(enor), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntervalBounds,
    ::testing::Values(Interval{"single", 0, 0, {0}}, Interval{"several", 1, 4, {1, 2, 3, 4}},
                      Interval{"emptyByOne", 1, 0, {}}, Interval{"emptyByTwo", 1, -1, {}},
                      Interval{"negative", -2, 1, {-2, -1, 0, 1}},
                      Interval{"nearIntMax", 2147483645, 2147483646, {2147483645, 2147483646}},
                      Interval{"atIntMin", -2147483647 - 1, -2147483647 - 1, {-2147483647 - 1}}),
    enumproc::testing::ByLabel{});

TEST(IntervalEnumerator, EndIsTrueRightAfterFirstForAnEmptyInterval)
{
    IntervalEnumerator enor(1, 0);
    enor.first();
    EXPECT_TRUE(enor.end());
}

TEST(IntervalEnumerator, SecondFirstRestartsAtTheLowerBound)
{
    IntervalEnumerator enor(3, 5);
    enor.first();
    enor.next();
    enor.next();
    ASSERT_EQ(enor.current(), 5);
    EXPECT_EQ(walk(enor), (std::vector<int>{3, 4, 5}));
}

TEST(IntervalEnumerator, NextPastTheEndKeepsEndTrue)
{
    IntervalEnumerator enor(0, 0);
    enor.first();
    enor.next();
    enor.next();
    EXPECT_TRUE(enor.end());
}

TEST(IntervalEnumerator, CurrentMayBeReadRepeatedlyWithoutMoving)
{
    IntervalEnumerator enor(7, 8);
    enor.first();
    EXPECT_EQ(enor.current(), 7);
    EXPECT_EQ(enor.current(), 7);
}

} // namespace
