// LogSearch: the first integer of an interval where a monotone condition holds, by halving.
#include "condfrom.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/logsearch.hpp"
#include "label.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

namespace {

using enumproc::IntervalEnumerator;
using Search = enumproc::testing::CondFrom<enumproc::LogSearch>;
using Linear = enumproc::testing::CondFrom<enumproc::LinSearch<int>>;

// ceil(log2(count + 1)): the calls of cond that halving an interval of count integers may need.
int callsAllowed(std::int64_t m, std::int64_t n)
{
    const auto count = static_cast<std::uint64_t>(n >= m ? n - m + 1 : 0);
    return static_cast<int>(std::bit_width(count));
}

// Where cond turns true: cond(e) is e >= from, so from beyond n means nowhere.
struct SearchCase {
    const char* label;
    int m;
    int n;
    std::int64_t from;
    std::optional<int> expected; // the first integer found, or none
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class Halving : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Halving, FindsTheFirstIntegerWhereCondHoldsWithinTheLogarithmicBound)
{
    const SearchCase& c = GetParam();
    Search pr([from = c.from](int e) { return e >= from; });
    IntervalEnumerator enor(c.m, c.n);
    pr.addEnumerator(&enor);
    pr.run();
    ASSERT_EQ(pr.found(), c.expected.has_value());
    if (c.expected) {
        EXPECT_EQ(pr.elem(), *c.expected);
    }
    EXPECT_LE(static_cast<int>(pr.asked().size()), callsAllowed(c.m, c.n));
    for (const int e : pr.asked()) {
        EXPECT_TRUE(e >= c.m && e <= c.n) << e << " is outside the interval";
    }
}

constexpr std::int64_t beyondInt = std::int64_t{INT_MAX} + 1;

INSTANTIATE_TEST_SUITE_P(
    Table, Halving,
    ::testing::Values(SearchCase{"emptyAsksNothing", 1, 0, 0, std::nullopt},
                      SearchCase{"oneWhereItHolds", 7, 7, 7, 7},
                      SearchCase{"oneWhereItDoesNot", 7, 7, 8, std::nullopt},
                      SearchCase{"holdsEverywhere", -5, 5, -100, -5},
                      SearchCase{"holdsAtTheLast", -5, 5, 5, 5},
                      SearchCase{"negativeBounds", -40, -3, -17, -17},
                      SearchCase{"everyIntFromTheSmallest", INT_MIN, INT_MAX, INT_MIN, INT_MIN},
                      SearchCase{"everyIntFromZero", INT_MIN, INT_MAX, 0, 0},
                      SearchCase{"everyIntAtTheLargest", INT_MIN, INT_MAX, INT_MAX, INT_MAX},
                      SearchCase{"everyIntNowhere", INT_MIN, INT_MAX, beyondInt, std::nullopt},
                      SearchCase{"theLargestAlone", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                      SearchCase{"theSmallestAlone", INT_MIN, INT_MIN, beyondInt, std::nullopt},
                      SearchCase{"upToTheLargest", INT_MAX - 9, INT_MAX, INT_MAX - 1, INT_MAX - 1}),
    enumproc::testing::ByLabel{});

// Every place where cond may turn true, in every interval of up to 70 integers from two
// starts: the answer of LinSearch<int> over the same interval, each integer asked at most
// once, and within the bound.
TEST(LogSearch, AgreesWithTheLinearSearchWhereverCondTurnsTrue)
{
    for (const int m : {-3, 0}) {
        for (int n = m - 1; n < m + 70; ++n) {
            for (int from = m; from <= n + 1; ++from) {
                const auto pred = [from](int e) { return e >= from; };
                Search pr(pred);
                Linear linear(pred);
                IntervalEnumerator enor(m, n);
                pr.addEnumerator(&enor);
                linear.addEnumerator(&enor);
                pr.run();
                linear.run();
                ASSERT_EQ(pr.found(), linear.found()) << m << ".." << n << " from " << from;
                if (linear.found()) {
                    ASSERT_EQ(pr.elem(), linear.elem()) << m << ".." << n << " from " << from;
                }
                const std::set<int> distinct(pr.asked().begin(), pr.asked().end());
                ASSERT_EQ(distinct.size(), pr.asked().size());
                ASSERT_LE(static_cast<int>(pr.asked().size()), callsAllowed(m, n));
            }
        }
    }
}

TEST(LogSearch, RunWithoutAnIntervalThrowsBeforeAskingCond)
{
    Search pr(enumproc::testing::always);
    EXPECT_THROW(pr.run(), enumproc::ProcedureErrors::Exceptions);
    try {
        pr.run();
    } catch (Search::Exceptions e) {
        EXPECT_EQ(e, Search::MISSING_ENUMERATOR);
    }
    EXPECT_TRUE(pr.asked().empty());
}

TEST(LogSearch, LeavesTheIntervalWhereItStands)
{
    Search pr([](int e) { return e >= 3; });
    IntervalEnumerator enor(0, 9);
    enor.first();
    enor.next();
    pr.addEnumerator(&enor);
    pr.run();
    ASSERT_TRUE(pr.found());
    EXPECT_EQ(pr.elem(), 3);
    EXPECT_FALSE(enor.end());
    EXPECT_EQ(enor.current(), 1);
}

TEST(LogSearch, RunsAgainFromTheStartAndAfterAnotherInterval)
{
    Search pr([](int e) { return e >= 10; });
    IntervalEnumerator low(0, 20);
    IntervalEnumerator high(30, 40);
    IntervalEnumerator none(0, 5);
    pr.addEnumerator(&low);
    pr.run();
    EXPECT_TRUE(pr.found());
    EXPECT_EQ(pr.elem(), 10);
    pr.addEnumerator(&high);
    pr.run();
    EXPECT_TRUE(pr.found());
    EXPECT_EQ(pr.elem(), 30);
    pr.addEnumerator(&none);
    pr.run();
    EXPECT_FALSE(pr.found());
}

// The interval's bounds as constructed, which LogSearch reads, whatever the walk did (the
// walk over every int, in IntervalEnumeratorLong, checks them at its end too).
TEST(IntervalEnumerator, TellsItsBoundsWhateverTheWalk)
{
    IntervalEnumerator top(INT_MAX - 1, INT_MAX);
    EXPECT_EQ(top.lower(), INT_MAX - 1);
    EXPECT_EQ(top.upper(), INT_MAX);
    for (top.first(); !top.end(); top.next()) {
    }
    top.next();
    EXPECT_EQ(top.lower(), INT_MAX - 1);
    EXPECT_EQ(top.upper(), INT_MAX);
    const IntervalEnumerator empty(3, -3);
    EXPECT_EQ(empty.lower(), 3);
    EXPECT_EQ(empty.upper(), -3);
}

} // namespace
