// LinSearch: the first item that satisfies cond, and the optimistic "every item" form.
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "support/recording.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using enumproc::IntervalEnumerator;
using enumproc::testing::CallLog;
using enumproc::testing::RecordingEnumerator;

// A search whose condition is a predicate, counting how often it is asked.
template <bool optimist>
class CountingSearch : public enumproc::LinSearch<int, optimist> {
public:
    explicit CountingSearch(std::function<bool(int)> pred) : _pred(std::move(pred)) {}
    [[nodiscard]] int calls() const { return _calls; }
    [[nodiscard]] const std::vector<int>& asked() const { return _asked; }

protected:
    [[nodiscard]] bool cond(const int& e) const override
    {
        ++_calls;
        _asked.push_back(e);
        return _pred(e);
    }

private:
    std::function<bool(int)> _pred;
    mutable int _calls{0};
    mutable std::vector<int> _asked;
};

using Search = CountingSearch<false>;
using EveryCheck = CountingSearch<true>;

TEST(LinSearch, EmptyEnumerationIsNotFoundAndNeverAsksCond)
{
    Search pr([](int) { return true; });
    IntervalEnumerator enor(1, 0);
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_FALSE(pr.found());
    EXPECT_EQ(pr.calls(), 0);
}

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

TEST(LinSearch, ConditionThatHoldsForNoItemAsksEveryItemOnce)
{
    Search pr([](int) { return false; });
    IntervalEnumerator enor(1, 6);
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_FALSE(pr.found());
    EXPECT_EQ(pr.asked(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(pr.elem(), 6);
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

TEST(LinSearch, WithoutEnumeratorRunThrowsMissingEnumerator)
{
    Search pr([](int) { return true; });
    EXPECT_THROW(pr.run(), Search::Exceptions);
    EXPECT_EQ(pr.calls(), 0);
}

TEST(OptimisticLinSearch, EveryItemSatisfyingCondIsFoundAfterAskingEach)
{
    EveryCheck pr([](int e) { return e > 0; });
    IntervalEnumerator enor(1, 4);
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_TRUE(pr.found());
    EXPECT_EQ(pr.calls(), 4);
}

TEST(OptimisticLinSearch, StopsAtTheFirstItemThatFailsAndReportsIt)
{
    EveryCheck pr([](int e) { return e < 3; });
    IntervalEnumerator enor(0, 9);
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_FALSE(pr.found());
    EXPECT_EQ(pr.elem(), 3);
    EXPECT_EQ(pr.asked(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(OptimisticLinSearch, EmptyEnumerationCountsAsEveryItemSatisfying)
{
    EveryCheck pr([](int) { return false; });
    IntervalEnumerator enor(1, 0);
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_TRUE(pr.found());
    EXPECT_EQ(pr.calls(), 0);
}

} // namespace
