// Counting: how many items satisfy cond, with cond asked once per item and each run afresh.
#include "condfrom.hpp"
#include "enumproc/counting.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "label.hpp"
#include "recording.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using enumproc::testing::ByLabel;
using enumproc::testing::CallLog;
using enumproc::testing::RecordingEnumerator;

using enumproc::testing::always;
using enumproc::testing::isEven;
using enumproc::testing::never;
using Pred = bool (*)(int);

// A count whose condition is a predicate; it records every item cond is asked about.
using CountIf = enumproc::testing::CondFrom<enumproc::Counting<int>>;

static_assert(std::numeric_limits<decltype(CountIf(always).result())>::digits >= 64,
              "a count must hold more items than a 32-bit size_t or an int can");

struct CountingRow {
    std::string label;
    std::vector<int> items;
    Pred pred;
    std::uint64_t expected;
};

// Named by its label in ctest -N and in failure messages, as in the other tables.
// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class CountingTable : public ::testing::TestWithParam<CountingRow> {};

TEST_P(CountingTable, CountsTheItemsForWhichCondHoldsAskingEachItemOnce)
{
    const CountingRow& row = GetParam();
    CallLog log;
    RecordingEnumerator enor(row.items, log);
    CountIf pr(row.pred);
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_EQ(pr.result(), row.expected);
    EXPECT_EQ(pr.asked(), row.items);
    // The whole enumeration is walked: the enumerator stands past its last item.
    EXPECT_EQ(enor.position(), row.items.size());
}

INSTANTIATE_TEST_SUITE_P(
    Counting, CountingTable,
    ::testing::Values(CountingRow{"empty", {}, always, 0},
                      CountingRow{"oneAccepted", {4}, isEven, 1},
                      CountingRow{"oneRejected", {3}, isEven, 0},
                      CountingRow{"allAccepted", {2, -4, 0}, isEven, 3},
                      CountingRow{"noneAccepted", {1, 3, -5}, isEven, 0},
                      CountingRow{"equalItemsEachCount", {2, 2, 3, 2}, isEven, 3},
                      CountingRow{"neverOverMany", {1, 2, 3, 4, 5, 6}, never, 0}),
    ByLabel{});

TEST(Counting, SecondRunCountsFromZeroAgain)
{
    CallLog log;
    RecordingEnumerator three({2, 4, 6}, log);
    CountIf pr(isEven);
    pr.addEnumerator(&three);
    pr.run();
    pr.run();
    EXPECT_EQ(pr.result(), 3U);
    RecordingEnumerator none({1}, log);
    pr.addEnumerator(&none);
    pr.run();
    EXPECT_EQ(pr.result(), 0U);
}

TEST(Counting, WithoutEnumeratorRunThrowsMissingEnumeratorBeforeCond)
{
    CountIf pr(always);
    EXPECT_THROW(pr.run(), CountIf::Exceptions);
    EXPECT_TRUE(pr.asked().empty());
    EXPECT_EQ(pr.result(), 0U);
}

// Every int, 2^32 items: one more than a 32-bit count holds, so a count that wraps at 32 bits
// ends at 0. Takes seconds (label long).
class CountAll final : public enumproc::Counting<int> {
protected:
    [[nodiscard]] bool cond(const int& /*e*/) const override { return true; }
};

TEST(CountingLong, CountsEveryIntFromIntMinToIntMax)
{
    enumproc::IntervalEnumerator enor(INT_MIN, INT_MAX);
    CountAll pr;
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_EQ(pr.result(), std::uint64_t{1} << 32U);
}

} // namespace
