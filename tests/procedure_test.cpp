// Procedure: the one processing loop, its exact order of calls, and its failure.
#include "enumproc/linsearch.hpp"
#include "enumproc/procedure.hpp"
#include "label.hpp"
#include "recording.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using enumproc::testing::CallLog;
using enumproc::testing::RecordingEnumerator;
using Base = enumproc::Procedure<int, int, enumproc::Greater<int>, false>;

// Records its hooks in the same log as the enumerator; whileCond turns false at stopAt.
class RecordingProcedure : public Base {
public:
    // Without stopAt the procedure runs to the end of its enumerator. The log is kept by address,
    // so it must be declared before the procedure and outlive it.
    explicit RecordingProcedure(CallLog& log, std::optional<int> stopAt = std::nullopt)
        : _log(&log), _stopAt(stopAt)
    {
    }

    [[nodiscard]] const std::vector<int>& seen() const { return _seen; }

protected:
    void init() override { _log->emplace_back("init"); }
    void body(const int& e) override
    {
        _log->push_back("body(" + std::to_string(e) + ")");
        _seen.push_back(e);
    }
    [[nodiscard]] bool whileCond(const int& current) const override
    {
        _log->push_back("whileCond(" + std::to_string(current) + ")");
        // An empty optional compares unequal to every int, so with no stopAt this is true for each
        // item. With stopAt 3, items 1 and 2 pass and 3 gives false.
        return current != _stopAt;
    }

private:
    CallLog* _log;
    std::optional<int> _stopAt;
    // Grows over the whole life of the object: init() only logs and never clears it, so a second
    // run appends to the first.
    std::vector<int> _seen;
};

TEST(Procedure, RunCallsTheHooksAndTheEnumeratorInTheLoopOrder)
{
    CallLog log;
    RecordingEnumerator enor({4, 9}, log);
    RecordingProcedure pr(log);
    pr.addEnumerator(&enor);
    pr.run();
    // Each item costs two current() calls, one for whileCond and one for body, and end() is asked
    // before either. The last next() is followed by end() alone, so current() is never called past
    // the last item.
    const CallLog expected{
        "init", "first",   "end",          "current", "whileCond(4)", "current", "body(4)", "next",
        "end",  "current", "whileCond(9)", "current", "body(9)",      "next",    "end",
    };
    EXPECT_EQ(log, expected);
}

TEST(Procedure, RunWithoutEnumeratorThrowsMissingEnumeratorBeforeAnyHook)
{
    CallLog log;
    RecordingProcedure pr(log);
    try {
        pr.run();
        // Reached only if run() returns normally; FAIL also leaves the test, so the log check
        // below is skipped.
        FAIL() << "run() returned";
    } catch (Base::Exceptions e) {
        EXPECT_EQ(e, Base::MISSING_ENUMERATOR);
    }
    // An empty log shows that the missing enumerator is noticed before init(), not merely before
    // first().
    EXPECT_TRUE(log.empty());
}

TEST(Procedure, EmptyEnumerationCallsInitAndFirstButNeverBody)
{
    CallLog log;
    RecordingEnumerator enor({}, log);
    RecordingProcedure pr(log);
    pr.addEnumerator(&enor);
    pr.run();
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(log, (CallLog{"init", "first", "end"}));
}

TEST(Procedure, StopsOnTheItemThatWhileCondRejectsWithoutSteppingOverIt)
{
    CallLog log;
    RecordingEnumerator enor({1, 2, 3, 4}, log);
    RecordingProcedure pr(log, 3);
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_EQ(pr.seen(), (std::vector<int>{1, 2}));
    // next() ran after 1 and after 2 but not after 3, so the enumerator still stands on the
    // rejected item.
    EXPECT_EQ(enor.position(), 2U);
    EXPECT_EQ(log.back(), "whileCond(3)");
}

TEST(Procedure, AddEnumeratorTwiceKeepsOnlyTheSecond)
{
    CallLog firstLog;
    CallLog secondLog;
    RecordingEnumerator replaced({1}, firstLog);
    RecordingEnumerator kept({2, 3}, secondLog);
    // The procedure shares secondLog with the kept enumerator, which leaves firstLog to the
    // replaced one alone: a single recorded call on it would show there.
    RecordingProcedure pr(secondLog);
    pr.addEnumerator(&replaced);
    pr.addEnumerator(&kept);
    pr.run();
    EXPECT_TRUE(firstLog.empty());
    EXPECT_EQ(pr.seen(), (std::vector<int>{2, 3}));
}

TEST(Procedure, EachRunStartsOverWithInitAndFirst)
{
    CallLog log;
    RecordingEnumerator enor({5}, log);
    RecordingProcedure pr(log);
    pr.addEnumerator(&enor);
    pr.run();
    // Cleared so that front() and at(1) below belong to the second run.
    log.clear();
    pr.run();
    EXPECT_EQ(log.front(), "init");
    EXPECT_EQ(log.at(1), "first");
    EXPECT_EQ(pr.seen(), (std::vector<int>{5, 5}));
}

// A search that goes on after the item that decided, as a derived class may make it: its
// whileCond lets every item through, so each item's cond overwrites the answer, and found()
// must be what cond said of the last item (LinSearch's body may not keep a decided answer).
template <bool optimist>
class KeepsGoing final : public enumproc::LinSearch<int, optimist> {
public:
    explicit KeepsGoing(CallLog& log) : _log(&log) {}

protected:
    [[nodiscard]] bool cond(const int& e) const override
    {
        _log->push_back("cond(" + std::to_string(e) + ")");
        return e > 3;
    }
    [[nodiscard]] bool whileCond(const int& /*e*/) const override { return true; }

private:
    CallLog* _log;
};

struct KeepsGoingCase {
    const char* label;
    bool optimist;
    std::vector<int> items;
    bool found;
    int elem;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class SearchThatKeepsGoing : public ::testing::TestWithParam<KeepsGoingCase> {
protected:
    // optimist is a template argument of the search, so the row's run-time flag has to be turned
    // into one of two instantiations by the test below.
    template <bool optimist>
    void check(const KeepsGoingCase& c)
    {
        CallLog log;
        RecordingEnumerator enor(c.items, log);
        KeepsGoing<optimist> pr(log);
        pr.addEnumerator(&enor);
        pr.run();
        EXPECT_EQ(pr.found(), c.found);
        EXPECT_EQ(pr.elem(), c.elem);
        CallLog conds;
        // The enumerator writes to this log too. rfind with position 0 matches only at the start,
        // so it works as a prefix test and keeps just the cond entries.
        for (const std::string& call : log) {
            if (call.rfind("cond(", 0) == 0) {
                conds.push_back(call);
            }
        }
        CallLog expected;
        for (const int e : c.items) {
            expected.push_back("cond(" + std::to_string(e) + ")");
        }
        EXPECT_EQ(conds, expected) << "cond must be asked once per item, in order";
    }
};

TEST_P(SearchThatKeepsGoing, FoundIsWhatCondSaidOfTheLastItem)
{
    const KeepsGoingCase& c = GetParam();
    if (c.optimist) {
        check<true>(c);
    } else {
        check<false>(c);
    }
}

// In searchFoundTwice cond says true, false, true for 5, 2, 7, so neither the first success nor
// the failure after it may stick: found is true and elem is 7. In everyHeldThenFailed the last
// item, 2, fails, so found is false although 6 held just before.
INSTANTIATE_TEST_SUITE_P(
    Table, SearchThatKeepsGoing,
    ::testing::Values(KeepsGoingCase{"searchFoundThenLost", false, {1, 5, 2}, false, 2},
                      KeepsGoingCase{"searchFoundTwice", false, {5, 2, 7}, true, 7},
                      KeepsGoingCase{"searchNeverFound", false, {1, 2}, false, 2},
                      KeepsGoingCase{"everyFailedThenHeld", true, {1, 5}, true, 5},
                      KeepsGoingCase{"everyHeldThenFailed", true, {5, 1, 6, 2}, false, 2}),
    enumproc::testing::ByLabel{});

} // namespace
