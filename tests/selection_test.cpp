// Selection: stops on the first item that satisfies cond, asks cond once per item up to it,
// and throws NOT_FOUND, without reading past the end, when no item does.
#include "condfrom.hpp"
#include "enumproc/selection.hpp"
#include "label.hpp"
#include "recording.hpp"

#include <gtest/gtest.h>

#include <cstddef>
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

// A selection whose condition is a predicate; it records every item cond is asked about.
using SelectIf = enumproc::testing::CondFrom<enumproc::Selection<int>>;

struct SelectionRow {
    std::string label;
    std::vector<int> items;
    Pred pred;
    std::size_t position; // of the item selected
};

// Named by its label in ctest -N and in failure messages, as in the other tables.
// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class SelectionTable : public ::testing::TestWithParam<SelectionRow> {};

TEST_P(SelectionTable, StopsOnTheFirstItemForWhichCondHolds)
{
    const SelectionRow& row = GetParam();
    CallLog log;
    RecordingEnumerator enor(row.items, log);
    SelectIf pr(row.pred);
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_EQ(pr.result(), row.items.at(row.position));
    // The enumerator stands on the item selected, not after it.
    EXPECT_EQ(enor.position(), row.position);
    // cond is asked once for each item up to and including the one selected, in order.
    const std::vector<int> upTo(row.items.begin(),
                                row.items.begin() + static_cast<std::ptrdiff_t>(row.position) + 1);
    EXPECT_EQ(pr.asked(), upTo);
}

INSTANTIATE_TEST_SUITE_P(
    Selection, SelectionTable,
    ::testing::Values(SelectionRow{"oneItem", {4}, isEven, 0},
                      SelectionRow{"firstOfAllAccepted", {6, 2, 8}, always, 0},
                      SelectionRow{"middle", {1, 6, 3}, isEven, 1},
                      SelectionRow{"last", {1, 3, 8}, isEven, 2},
                      SelectionRow{"earliestOfTwoThatHold", {1, 4, 6}, isEven, 1},
                      SelectionRow{"earliestOfEqualItems", {3, 2, 2}, isEven, 1}),
    ByLabel{});

struct MissingRow {
    std::string label;
    std::vector<int> items;
    Pred pred;
};

// Named by its label in ctest -N and in failure messages, as in the other tables.
class SelectionNotFound : public ::testing::TestWithParam<MissingRow> {};

// RecordingEnumerator::current() throws std::out_of_range past the end, so a read there would
// fail this test with the wrong exception.
TEST_P(SelectionNotFound, ThrowsNotFoundWithoutReadingPastTheEnd)
{
    const MissingRow& row = GetParam();
    CallLog log;
    RecordingEnumerator enor(row.items, log);
    SelectIf pr(row.pred);
    pr.addEnumerator(&enor);
    try {
        pr.run();
        FAIL() << "run() returned";
    } catch (SelectIf::Exceptions e) {
        EXPECT_EQ(e, SelectIf::NOT_FOUND);
    }
    EXPECT_EQ(pr.asked(), row.items);
    EXPECT_EQ(enor.position(), row.items.size());
    EXPECT_EQ(log.back(), "end");
    EXPECT_EQ(pr.result(), 0);
}

INSTANTIATE_TEST_SUITE_P(Selection, SelectionNotFound,
                         ::testing::Values(MissingRow{"empty", {}, always},
                                           MissingRow{"oneItemRejected", {3}, isEven},
                                           MissingRow{"noneAccepted", {1, 3, 5}, isEven},
                                           MissingRow{"neverOverMany", {2, 4, 6, 8}, never}),
                         ByLabel{});

TEST(Selection, StopsWithoutReadingTheSelectedItemAgain)
{
    CallLog log;
    RecordingEnumerator enor({1, 4}, log);
    SelectIf pr(isEven);
    pr.addEnumerator(&enor);
    pr.run();
    // The loop's calls, up to the current() that whileCond takes the selected 4 from; no
    // next() after it, and nothing read again.
    const CallLog expected{"first", "end", "current", "current", "next", "end", "current"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(pr.result(), 4);
}

TEST(Selection, SecondRunSelectsAfreshAndForgetsOnFailure)
{
    CallLog log;
    RecordingEnumerator some({3, 8, 10}, log);
    SelectIf pr(isEven);
    pr.addEnumerator(&some);
    pr.run();
    pr.run();
    EXPECT_EQ(pr.result(), 8);
    EXPECT_EQ(some.position(), 1U);
    RecordingEnumerator none({5}, log);
    pr.addEnumerator(&none);
    EXPECT_THROW(pr.run(), SelectIf::Exceptions);
    EXPECT_EQ(pr.result(), 0);
    pr.addEnumerator(&some);
    pr.run();
    EXPECT_EQ(pr.result(), 8);
}

TEST(Selection, WithoutEnumeratorRunThrowsMissingEnumeratorBeforeCond)
{
    SelectIf pr(always);
    try {
        pr.run();
        FAIL() << "run() returned";
    } catch (SelectIf::Exceptions e) {
        EXPECT_EQ(e, SelectIf::MISSING_ENUMERATOR);
    }
    EXPECT_TRUE(pr.asked().empty());
}

} // namespace
