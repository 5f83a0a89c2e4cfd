// HookTrace: the procedure's side of a run, for every pattern and for final problem classes,
// in the order the library's own loop makes the calls.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/counting.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/selection.hpp"
#include "enumproc/summation.hpp"
#include "enumproc/trace/hooktrace.hpp"
#include "label.hpp"
#include "recording.hpp"
#include "sum.hpp"
#include "trace_problems.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using traceproblems::CountEvens;
using traceproblems::FirstAbove;

using enumproc::HookTrace;
using enumproc::testing::CallLog;
using enumproc::testing::RecordingEnumerator;
using enumproc::testing::Sum;

class FindTwo final : public enumproc::LinSearch<int> {
    [[nodiscard]] bool cond(const int& e) const final { return e == 2; }
};

class AllPositive final : public enumproc::LinSearch<int, true> {
public:
    [[nodiscard]] bool cond(const int& e) const final { return e > 0; }
};

// The vector form with a private func, as the program's FileToVector keeps it.
class Doubles final : public enumproc::Summation<int, std::vector<int>> {
    [[nodiscard]] int func(const int& e) const final { return 2 * e; }
};

// A product: neutral() and add() other than Value{} and a + b.
class Product final : public enumproc::Summation<int, long long> {
    [[nodiscard]] long long func(const int& e) const final { return e; }
    [[nodiscard]] long long neutral() const final { return 1; }
    [[nodiscard]] long long add(const long long& a, const long long& b) const final
    {
        return a * b;
    }
};

// Skips the first item in its own first(), on the enumerator the trace attached.
class CountAllButFirst final : public enumproc::Counting<int> {
    void first() final
    {
        _enor->first();
        if (!_enor->end()) {
            _enor->next();
        }
    }
    [[nodiscard]] bool cond(const int& /*e*/) const final { return true; }
};

class Largest final : public enumproc::MaxSearch<int> {
    [[nodiscard]] int func(const int& e) const final { return e; }
    [[nodiscard]] bool cond(const int& e) const final { return e != 8; }
};

// Runs pr's hooks traced over enor and returns the text of the trace.
template <typename P>
std::string traceOf(P& pr, enumproc::Enumerator<int>& enor)
{
    std::ostringstream out;
    HookTrace<P> traced(pr, out);
    traced.addEnumerator(&enor);
    traced.run();
    return out.str();
}

struct TraceCase {
    const char* label;
    std::function<std::string()> run;
    const char* expected;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class Traces : public ::testing::TestWithParam<TraceCase> {};

TEST_P(Traces, ShowEveryHookAndEnumeratorCallInTheLoopsOrder)
{
    EXPECT_EQ(GetParam().run(), GetParam().expected);
}

const std::vector<int> fourNine{4, 9};
const std::vector<int> threeEight{3, 8, 5};

const TraceCase traceCases[] = {
    // The search stops on 3: whileCond sees the answer decided, and 3 reaches no body.
    {"linSearchOfAFinalClass",
     [] {
         FindTwo pr;
         enumproc::IntervalEnumerator enor(1, 3);
         return traceOf(pr, enor);
     },
     "pattern: run()\n"
     "pattern: init()\n"
     "problem: first()\n"
     "first()\n"
     "end() = false\n"
     "current() = 1\n"
     "pattern: whileCond(1) = true\n"
     "pattern: loopCond() = true\n"
     "current() = 1\n"
     "pattern: body(1)\n"
     "problem: cond(1) = false\n"
     "next()\n"
     "end() = false\n"
     "current() = 2\n"
     "pattern: whileCond(2) = true\n"
     "pattern: loopCond() = true\n"
     "current() = 2\n"
     "pattern: body(2)\n"
     "problem: cond(2) = true\n"
     "next()\n"
     "end() = false\n"
     "current() = 3\n"
     "pattern: whileCond(3) = false\n"
     "pattern: loopCond() = false\n"},
    {"optimisticLinSearchEmpty",
     [] {
         AllPositive pr;
         enumproc::IntervalEnumerator enor(1, 0);
         return traceOf(pr, enor);
     },
     "pattern: run()\n"
     "pattern: init()\n"
     "problem: first()\n"
     "first()\n"
     "end() = true\n"
     "pattern: loopCond() = false\n"},
    // neutral() from init(); cond, func and add from body, in that order.
    {"summation",
     [] {
         Sum pr;
         enumproc::ArrayEnumerator<int> enor(fourNine);
         return traceOf(pr, enor);
     },
     "pattern: run()\n"
     "pattern: init()\n"
     "problem: neutral() = 0\n"
     "problem: first()\n"
     "first()\n"
     "end() = false\n"
     "current() = 4\n"
     "problem: whileCond(4) = true\n"
     "pattern: loopCond() = true\n"
     "current() = 4\n"
     "pattern: body(4)\n"
     "problem: cond(4) = true\n"
     "problem: func(4) = 4\n"
     "problem: add(0, 4) = 4\n"
     "next()\n"
     "end() = false\n"
     "current() = 9\n"
     "problem: whileCond(9) = true\n"
     "pattern: loopCond() = true\n"
     "current() = 9\n"
     "pattern: body(9)\n"
     "problem: cond(9) = true\n"
     "problem: func(9) = 9\n"
     "problem: add(4, 9) = 13\n"
     "next()\n"
     "end() = true\n"
     "pattern: loopCond() = false\n"},
    // The problem's own neutral() and add(), not the defaults: 1, then 1 * 4 and 4 * 9.
    {"summationWithItsOwnNeutralAndAdd",
     [] {
         Product pr;
         enumproc::ArrayEnumerator<int> enor(fourNine);
         return traceOf(pr, enor);
     },
     "pattern: run()\n"
     "pattern: init()\n"
     "problem: neutral() = 1\n"
     "problem: first()\n"
     "first()\n"
     "end() = false\n"
     "current() = 4\n"
     "problem: whileCond(4) = true\n"
     "pattern: loopCond() = true\n"
     "current() = 4\n"
     "pattern: body(4)\n"
     "problem: cond(4) = true\n"
     "problem: func(4) = 4\n"
     "problem: add(1, 4) = 4\n"
     "next()\n"
     "end() = false\n"
     "current() = 9\n"
     "problem: whileCond(9) = true\n"
     "pattern: loopCond() = true\n"
     "current() = 9\n"
     "pattern: body(9)\n"
     "problem: cond(9) = true\n"
     "problem: func(9) = 9\n"
     "problem: add(4, 9) = 36\n"
     "next()\n"
     "end() = true\n"
     "pattern: loopCond() = false\n"},
    {"vectorSummationWithAPrivateFunc",
     [] {
         Doubles pr;
         enumproc::IntervalEnumerator enor(3, 3);
         return traceOf(pr, enor);
     },
     "pattern: run()\n"
     "pattern: init()\n"
     "problem: first()\n"
     "first()\n"
     "end() = false\n"
     "current() = 3\n"
     "problem: whileCond(3) = true\n"
     "pattern: loopCond() = true\n"
     "current() = 3\n"
     "pattern: body(3)\n"
     "problem: cond(3) = true\n"
     "problem: func(3) = 6\n"
     "next()\n"
     "end() = true\n"
     "pattern: loopCond() = false\n"},
    {"counting",
     [] {
         CountEvens pr;
         enumproc::IntervalEnumerator enor(1, 2);
         return traceOf(pr, enor);
     },
     "pattern: run()\n"
     "pattern: init()\n"
     "problem: first()\n"
     "first()\n"
     "end() = false\n"
     "current() = 1\n"
     "problem: whileCond(1) = true\n"
     "pattern: loopCond() = true\n"
     "current() = 1\n"
     "pattern: body(1)\n"
     "problem: cond(1) = false\n"
     "next()\n"
     "end() = false\n"
     "current() = 2\n"
     "problem: whileCond(2) = true\n"
     "pattern: loopCond() = true\n"
     "current() = 2\n"
     "pattern: body(2)\n"
     "problem: cond(2) = true\n"
     "next()\n"
     "end() = true\n"
     "pattern: loopCond() = false\n"},
    // The problem class's own first() positions the enumerator: its calls are nested in it.
    {"firstThatSkipsAPrefix",
     [] {
         CountAllButFirst pr;
         enumproc::IntervalEnumerator enor(1, 2);
         return traceOf(pr, enor);
     },
     "pattern: run()\n"
     "pattern: init()\n"
     "problem: first()\n"
     "first()\n"
     "end() = false\n"
     "next()\n"
     "end() = false\n"
     "current() = 2\n"
     "problem: whileCond(2) = true\n"
     "pattern: loopCond() = true\n"
     "current() = 2\n"
     "pattern: body(2)\n"
     "problem: cond(2) = true\n"
     "next()\n"
     "end() = true\n"
     "pattern: loopCond() = false\n"},
    // func only for the items that cond accepts.
    {"maxSearch",
     [] {
         Largest pr;
         enumproc::ArrayEnumerator<int> enor(threeEight);
         return traceOf(pr, enor);
     },
     "pattern: run()\n"
     "pattern: init()\n"
     "problem: first()\n"
     "first()\n"
     "end() = false\n"
     "current() = 3\n"
     "problem: whileCond(3) = true\n"
     "pattern: loopCond() = true\n"
     "current() = 3\n"
     "pattern: body(3)\n"
     "problem: cond(3) = true\n"
     "problem: func(3) = 3\n"
     "next()\n"
     "end() = false\n"
     "current() = 8\n"
     "problem: whileCond(8) = true\n"
     "pattern: loopCond() = true\n"
     "current() = 8\n"
     "pattern: body(8)\n"
     "problem: cond(8) = false\n"
     "next()\n"
     "end() = false\n"
     "current() = 5\n"
     "problem: whileCond(5) = true\n"
     "pattern: loopCond() = true\n"
     "current() = 5\n"
     "pattern: body(5)\n"
     "problem: cond(5) = true\n"
     "problem: func(5) = 5\n"
     "next()\n"
     "end() = true\n"
     "pattern: loopCond() = false\n"},
    // Selection's cond runs inside its whileCond (final, so not traced itself), and the loop
    // stops on the item selected.
    {"selection",
     [] {
         FirstAbove pr(1);
         enumproc::IntervalEnumerator enor(1, 3);
         return traceOf(pr, enor);
     },
     "pattern: run()\n"
     "pattern: init()\n"
     "problem: first()\n"
     "first()\n"
     "end() = false\n"
     "current() = 1\n"
     "problem: cond(1) = false\n"
     "pattern: loopCond() = true\n"
     "current() = 1\n"
     "pattern: body(1)\n"
     "next()\n"
     "end() = false\n"
     "current() = 2\n"
     "problem: cond(2) = true\n"
     "pattern: loopCond() = false\n"},
};

INSTANTIATE_TEST_SUITE_P(Patterns, Traces, ::testing::ValuesIn(traceCases),
                         enumproc::testing::ByLabel{});

// The trace watches the run, it does not change it: the same calls reach the enumerator in
// the same order, and the answers are those of the untraced problem object.
TEST(HookTrace, MakesTheSameEnumeratorCallsAndAnswersAsAnUntracedRun)
{
    CallLog plain;
    RecordingEnumerator plainEnor({5, 2, 7}, plain);
    FindTwo pr;
    pr.addEnumerator(&plainEnor);
    pr.run();

    CallLog traced;
    RecordingEnumerator tracedEnor({5, 2, 7}, traced);
    FindTwo problem;
    std::ostringstream out;
    HookTrace<FindTwo> run(problem, out);
    run.addEnumerator(&tracedEnor);
    run.run();

    EXPECT_EQ(traced, plain);
    EXPECT_EQ(run.found(), pr.found());
    EXPECT_EQ(run.elem(), pr.elem());
    EXPECT_EQ(tracedEnor.position(), plainEnor.position());
}

// The problem's own neutral() and add() decide the traced result too.
TEST(HookTrace, EndsASummationWithItsOwnNeutralAndAddWithTheUntracedResult)
{
    Product plain;
    enumproc::ArrayEnumerator<int> plainEnor(threeEight);
    plain.addEnumerator(&plainEnor);
    plain.run();

    Product pr;
    enumproc::ArrayEnumerator<int> enor(threeEight);
    std::ostringstream out;
    HookTrace<Product> traced(pr, out);
    traced.addEnumerator(&enor);
    traced.run();
    EXPECT_EQ(plain.result(), 120);
    EXPECT_EQ(traced.result(), plain.result());
}

TEST(HookTrace, RunsAgainFromInit)
{
    Sum pr;
    enumproc::IntervalEnumerator enor(1, 3);
    std::ostringstream out;
    HookTrace<Sum> traced(pr, out);
    traced.addEnumerator(&enor);
    traced.run();
    traced.run();
    EXPECT_EQ(traced.result(), 6);
}

// An error of the run leaves it as it would leave an untraced run; the call it came from is
// the last line, without a value.
TEST(HookTrace, PassesASelectionsNotFoundOnAfterItsLoopCondLine)
{
    FirstAbove pr(5);
    enumproc::IntervalEnumerator enor(1, 1);
    std::ostringstream out;
    HookTrace<FirstAbove> traced(pr, out);
    traced.addEnumerator(&enor);
    EXPECT_THROW(traced.run(), FirstAbove::Exceptions);
    const std::string text = out.str();
    EXPECT_EQ(text.substr(text.rfind("end() = true\n")), "end() = true\npattern: loopCond()\n");
}

struct MissingCase {
    const char* label;
    // Whether an enumerator is attached before the null that detaches.
    bool attachFirst;
};

class WithoutAnEnumerator : public ::testing::TestWithParam<MissingCase> {};

TEST_P(WithoutAnEnumerator, ThrowsMissingEnumeratorAfterItsRunLineBeforeAnyHook)
{
    CountEvens pr;
    enumproc::IntervalEnumerator enor(1, 2);
    std::ostringstream out;
    HookTrace<CountEvens> traced(pr, out);
    if (GetParam().attachFirst) {
        traced.addEnumerator(&enor);
    }
    traced.addEnumerator(nullptr);
    try {
        traced.run();
        ADD_FAILURE() << "run() returned";
    } catch (CountEvens::Exceptions e) {
        EXPECT_EQ(e, CountEvens::MISSING_ENUMERATOR);
    }
    EXPECT_EQ(out.str(), "pattern: run()\n");
}

const MissingCase missingCases[] = {
    {"neverAttached", false},
    {"attachedThenDetached", true},
};

INSTANTIATE_TEST_SUITE_P(Attached, WithoutAnEnumerator, ::testing::ValuesIn(missingCases),
                         enumproc::testing::ByLabel{});

// The problem object walks the trace's enumerator during the traced run only: after it, its
// own run walks its own enumerator again (or throws without one), and writes nothing to the
// trace; the trace may be gone by then. TearDown checks the trace.
class TracedThenOnItsOwn : public ::testing::Test {
protected:
    // Marks the end of the traced part: nothing after it may write to the trace.
    void traced() { _atEnd = trace.str(); }
    void TearDown() override
    {
        EXPECT_EQ(trace.str(), _atEnd) << "the problem object's own run wrote to the trace";
    }

    std::ostringstream trace;

private:
    std::string _atEnd;
};

TEST_F(TracedThenOnItsOwn, WalksItsOwnEnumeratorAfterATracedRun)
{
    Sum pr;
    enumproc::IntervalEnumerator own(1, 2);
    pr.addEnumerator(&own);
    enumproc::IntervalEnumerator other(10, 20);
    HookTrace<Sum> run(pr, trace);
    run.addEnumerator(&other);
    run.run();
    EXPECT_EQ(run.result(), 165);
    traced();
    pr.run();
    EXPECT_EQ(pr.result(), 3);
}

TEST_F(TracedThenOnItsOwn, WalksItsOwnEnumeratorAfterATracedRunThatThrew)
{
    FirstAbove pr(5);
    enumproc::IntervalEnumerator own(1, 9);
    pr.addEnumerator(&own);
    enumproc::IntervalEnumerator other(1, 1);
    HookTrace<FirstAbove> run(pr, trace);
    run.addEnumerator(&other);
    EXPECT_THROW(run.run(), FirstAbove::Exceptions);
    traced();
    pr.run();
    EXPECT_EQ(pr.result(), 6);
}

TEST_F(TracedThenOnItsOwn, StillHasNoEnumeratorWhenItHadNone)
{
    Sum pr;
    enumproc::IntervalEnumerator other(1, 3);
    HookTrace<Sum> run(pr, trace);
    run.addEnumerator(&other);
    run.run();
    traced();
    EXPECT_THROW(pr.run(), Sum::Exceptions);
}

// The trace and its enumerator are gone: the problem object points into neither (AddressSanitizer
// sees a read of the trace's dead wrapper otherwise).
TEST_F(TracedThenOnItsOwn, PointsIntoNoTraceThatIsGone)
{
    Sum pr;
    {
        enumproc::IntervalEnumerator other(1, 3);
        HookTrace<Sum> run(pr, trace);
        run.addEnumerator(&other);
        run.run();
    }
    traced();
    EXPECT_THROW(pr.run(), Sum::Exceptions);
    enumproc::IntervalEnumerator own(4, 5);
    pr.addEnumerator(&own);
    pr.run();
    EXPECT_EQ(pr.result(), 9);
}

// No operator<< for it: its calls show that an item went in, never an empty argument list.
struct Opaque {
    int v{0};
};

class CountOpaque final : public enumproc::Counting<Opaque> {
    [[nodiscard]] bool cond(const Opaque& e) const final { return e.v > 0; }
};

TEST(HookTrace, ShowsAnItemWithoutOperatorOutAsDots)
{
    const std::vector<Opaque> items{{3}};
    enumproc::ArrayEnumerator<Opaque> enor(items);
    CountOpaque pr;
    std::ostringstream out;
    HookTrace<CountOpaque> traced(pr, out);
    traced.addEnumerator(&enor);
    traced.run();
    EXPECT_EQ(traced.result(), std::uint64_t{1});
    EXPECT_EQ(out.str(), "pattern: run()\n"
                         "pattern: init()\n"
                         "problem: first()\n"
                         "first()\n"
                         "end() = false\n"
                         "current()\n"
                         "problem: whileCond(...) = true\n"
                         "pattern: loopCond() = true\n"
                         "current()\n"
                         "pattern: body(...)\n"
                         "problem: cond(...) = true\n"
                         "next()\n"
                         "end() = true\n"
                         "pattern: loopCond() = false\n");
}

} // namespace
