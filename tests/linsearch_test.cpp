// LinSearch: the first item that satisfies cond, and the optimistic "every item" form.
#include "condfrom.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "label.hpp"
#include "recording.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

using enumproc::IntervalEnumerator;
using enumproc::testing::CallLog;
using enumproc::testing::RecordingEnumerator;

// A search whose condition is a predicate; it records every item cond is asked about.
template <bool optimist>
using CountingSearch = enumproc::testing::CondFrom<enumproc::LinSearch<int, optimist>>;

using Search = CountingSearch<false>;
using EveryCheck = CountingSearch<true>;

// One search over an interval: what it answers and which items it asks cond about.
struct IntervalCase {
    const char* label;
    bool optimist;
    int m;
    int n;
    bool (*pred)(int);
    bool found;
    std::vector<int> asked;
    // The item elem() reports, when the run decides it.
    std::optional<int> elem;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

template <bool optimist>
void expectOutcome(const IntervalCase& c)
{
    CountingSearch<optimist> pr(c.pred);
    IntervalEnumerator enor(c.m, c.n);
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_EQ(pr.found(), c.found);
    EXPECT_EQ(pr.asked(), c.asked);
    if (c.elem) {
        EXPECT_EQ(pr.elem(), *c.elem);
    }
}

class OverAnInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(OverAnInterval, AnswersAfterAskingCondOncePerItemUpToTheDecidingOne)
{
    const IntervalCase& c = GetParam();
    if (c.optimist) {
        expectOutcome<true>(c);
    } else {
        expectOutcome<false>(c);
    }
}

using enumproc::testing::always;
using enumproc::testing::never;
bool positive(int e) { return e > 0; }
bool belowThree(int e) { return e < 3; }

const IntervalCase intervalCases[] = {
    // The search: some item satisfies cond.
    {"emptyIsNotFoundAndNeverAsksCond", false, 1, 0, always, false, {}, {}},
    {"noItemSatisfyingAsksEveryItemOnce", false, 1, 6, never, false, {1, 2, 3, 4, 5, 6}, 6},
    // The optimistic form: every item satisfies cond; elem() is the first that does not.
    {"optimistAllSatisfyingIsFoundAfterAskingEach", true, 1, 4, positive, true, {1, 2, 3, 4}, {}},
    {"optimistStopsAtTheFirstFailingItem", true, 0, 9, belowThree, false, {0, 1, 2, 3}, 3},
    {"optimistEmptyCountsAsEveryItemSatisfying", true, 1, 0, never, true, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, OverAnInterval, ::testing::ValuesIn(intervalCases),
                         enumproc::testing::ByLabel{});

TEST(LinSearch, StopsAtTheFirstSatisfyingItemAfterAskingCondOncePerItemUpToIt)
{
    CallLog log;
    RecordingEnumerator enor({5, 8, 8}, log);
    Search pr([](int e) { return e == 8; });
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_TRUE(pr.found());
    EXPECT_EQ(pr.elem(), 8);
    EXPECT_EQ(pr.asked(), (std::vector<int>{5, 8}));
    // next() still runs once after the item found, so the walk stands on the item after it.
    EXPECT_EQ(enor.position(), 2U);
}

TEST(LinSearch, SecondRunSearchesAfreshFromInit)
{
    Search pr([](int e) { return e == 3; });
    IntervalEnumerator found(1, 5);
    pr.addEnumerator(&found);
    pr.run();
    ASSERT_TRUE(pr.found());
    IntervalEnumerator none(4, 5);
    pr.addEnumerator(&none);
    pr.run();
    EXPECT_FALSE(pr.found());
}

// The documented contract: cond gets the stored copy _elem, so a cond may keep its argument's
// address or compare it with elem(); handed the caller's argument instead, it would see a
// temporary of the loop.
class StoredElemCheck final : public enumproc::LinSearch<int, false> {
public:
    [[nodiscard]] int handedTheStoredCopy() const { return _stored; }
    [[nodiscard]] int handedSomethingElse() const { return _other; }

protected:
    [[nodiscard]] bool cond(const int& e) const override
    {
        ++(&e == &_elem ? _stored : _other);
        return false;
    }

private:
    mutable int _stored{0};
    mutable int _other{0};
};

TEST(LinSearch, CondIsHandedTheStoredElemNotTheCallersArgument)
{
    StoredElemCheck pr;
    IntervalEnumerator enor(1, 3);
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_EQ(pr.handedTheStoredCopy(), 3);
    EXPECT_EQ(pr.handedSomethingElse(), 0);
}

TEST(LinSearch, WithoutEnumeratorRunThrowsMissingEnumerator)
{
    Search pr([](int) { return true; });
    EXPECT_THROW(pr.run(), Search::Exceptions);
    EXPECT_TRUE(pr.asked().empty());
}

} // namespace
