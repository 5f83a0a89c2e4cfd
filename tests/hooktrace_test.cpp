// HookTrace and MermaidTrace: the procedure's side of a run, for every pattern and for final
// problem classes, in the order the library's own loop makes the calls.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/counting.hpp"
#include "enumproc/hooktrace.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/mermaidtrace.hpp"
#include "enumproc/selection.hpp"
#include "enumproc/summation.hpp"
#include "enumproc/tracingenumerator.hpp"
#include "support/label.hpp"
#include "support/recording.hpp"
#include "support/sum.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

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

class CountEvens final : public enumproc::Counting<int> {
    [[nodiscard]] bool cond(const int& e) const final { return e % 2 == 0; }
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

class FirstAbove final : public enumproc::Selection<int> {
public:
    explicit FirstAbove(int threshold) : _threshold(threshold) {}

private:
    [[nodiscard]] bool cond(const int& e) const final { return e > _threshold; }
    int _threshold;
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

std::ostream& operator<<(std::ostream& os, const TraceCase& c) { return os << c.label; }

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

TEST(HookTrace, WithoutAnEnumeratorThrowsMissingEnumeratorBeforeAnyHook)
{
    CountEvens pr;
    std::ostringstream out;
    HookTrace<CountEvens> traced(pr, out);
    EXPECT_THROW(traced.run(), CountEvens::Exceptions);
    EXPECT_EQ(out.str(), "pattern: run()\n");
}

TEST(MermaidTrace, DrawsNestedCallsWithActivationsAndLeafCallsAsOneArrow)
{
    CountEvens pr;
    enumproc::IntervalEnumerator enor(1, 1);
    enumproc::MermaidTrace diagram;
    HookTrace<CountEvens> traced(pr, diagram);
    traced.addEnumerator(&enor);
    traced.run();
    EXPECT_EQ(diagram.diagram(), "sequenceDiagram\n"
                                 "    participant C as caller\n"
                                 "    participant P as pattern\n"
                                 "    participant Q as problem class\n"
                                 "    participant E as enumerator\n"
                                 "    C->>+P: run()\n"
                                 "    P->>P: init()\n"
                                 "    P->>+Q: first()\n"
                                 "    Q->>E: first()\n"
                                 "    deactivate Q\n"
                                 "    P->>+P: loopCond()\n"
                                 "    P->>E: end() = false\n"
                                 "    P->>E: current() = 1\n"
                                 "    P->>Q: whileCond(1) = true\n"
                                 "    P-->>-P: true\n"
                                 "    P->>E: current() = 1\n"
                                 "    P->>+P: body(1)\n"
                                 "    P->>Q: cond(1) = false\n"
                                 "    deactivate P\n"
                                 "    P->>E: next()\n"
                                 "    P->>+P: loopCond()\n"
                                 "    P->>E: end() = true\n"
                                 "    P-->>-P: false\n"
                                 "    deactivate P\n");
}

// A run that throws still leaves a whole diagram: every activation the throw left open is
// closed, without an answer that was never given.
TEST(MermaidTrace, ClosesTheCallsThatAThrowLeftOpen)
{
    FirstAbove pr(5);
    enumproc::IntervalEnumerator enor(1, 0);
    enumproc::MermaidTrace diagram;
    HookTrace<FirstAbove> traced(pr, diagram);
    traced.addEnumerator(&enor);
    EXPECT_THROW(traced.run(), FirstAbove::Exceptions);
    const std::string text = diagram.diagram();
    EXPECT_EQ(text.substr(text.find("    P->>+P: loopCond()")), "    P->>+P: loopCond()\n"
                                                                "    P->>E: end() = true\n"
                                                                "    deactivate P\n"
                                                                "    deactivate P\n");
}

// `;` would end the statement and `#` start an entity; `<` and `>` would be read as markup.
TEST(MermaidTrace, WritesTextThatWouldBreakTheDiagramAsEntityCodes)
{
    const std::vector<std::string> items{"a;b#c<d>\ne"};
    enumproc::ArrayEnumerator<std::string> inner(items);
    enumproc::MermaidTrace diagram("LinSearch", "x;y");
    enumproc::TracingEnumerator<std::string> traced(inner, diagram);
    traced.first();
    (void)traced.current();
    EXPECT_EQ(diagram.diagram(), "sequenceDiagram\n"
                                 "    participant C as caller\n"
                                 "    participant E as enumerator\n"
                                 "    C->>E: first()\n"
                                 "    C->>E: current() = a#59;b#35;c#lt;d#gt; e\n");
}

} // namespace
