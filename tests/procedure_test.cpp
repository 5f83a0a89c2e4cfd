// Procedure: the one processing loop, its exact order of calls, and its failure.
#include "enumproc/procedure.hpp"
#include "support/recording.hpp"

#include <gtest/gtest.h>

#include <optional>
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
        return current != _stopAt;
    }

private:
    CallLog* _log;
    std::optional<int> _stopAt;
    std::vector<int> _seen;
};

TEST(Procedure, RunCallsTheHooksAndTheEnumeratorInTheLoopOrder)
{
    CallLog log;
    RecordingEnumerator enor({4, 9}, log);
    RecordingProcedure pr(log);
    pr.addEnumerator(&enor);
    pr.run();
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
        FAIL() << "run() returned";
    } catch (Base::Exceptions e) {
        EXPECT_EQ(e, Base::MISSING_ENUMERATOR);
    }
    EXPECT_TRUE(log.empty());
}

TEST(Procedure, EmptyEnumerationCallsInitAndFirstButNeverBody)
{
    CallLog log;
    RecordingEnumerator enor({}, log);
    RecordingProcedure pr(log);
    pr.addEnumerator(&enor);
    pr.run();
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
    EXPECT_EQ(enor.position(), 2U);
    EXPECT_EQ(log.back(), "whileCond(3)");
}

TEST(Procedure, AddEnumeratorTwiceKeepsOnlyTheSecond)
{
    CallLog firstLog;
    CallLog secondLog;
    RecordingEnumerator replaced({1}, firstLog);
    RecordingEnumerator kept({2, 3}, secondLog);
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
    log.clear();
    pr.run();
    EXPECT_EQ(log.front(), "init");
    EXPECT_EQ(log.at(1), "first");
    EXPECT_EQ(pr.seen(), (std::vector<int>{5, 5}));
}

TEST(Greater, ComparesWithGreaterThan)
{
    constexpr enumproc::Greater<int> greater;
    static_assert(greater(2, 1));
    static_assert(!greater(1, 1));
    static_assert(!greater(1, 2));
    EXPECT_TRUE(greater(-1, -2));
}

} // namespace
