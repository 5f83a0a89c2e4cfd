// The program's own problem classes, final as app/firstrepeat.hpp has them, run under
// HookTrace: the outer search's trace has one cond line per index, each cond running its
// inner search.
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/trace/hooktrace.hpp"
#include "firstrepeat.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using enumproc::HookTrace;

TEST(FirstRepeatTrace, OuterSearchAsksCondOncePerIndexUpToTheRepeat)
{
    // Indices 2 and 3 both repeat an earlier element (x[2] = x[0] = 3, x[3] = x[1] = 1), so the
    // expected answer 2 also shows that the search stops at the first hit.
    const std::vector<int> x{3, 1, 3, 1};
    Kulsokeres pr(x);
    // Starts at 1 because index 0 has no earlier element to repeat.
    enumproc::IntervalEnumerator enor(1, 3);
    std::ostringstream out;
    HookTrace<Kulsokeres> traced(pr, out);
    traced.addEnumerator(&enor);
    traced.run();
    // Checked first because elem() also holds an index after a search that found nothing.
    ASSERT_TRUE(traced.found());
    // The right side is an optional: an empty one compares unequal to any index, so both must give
    // 2.
    EXPECT_EQ(traced.elem(), firstRepeatIndex(x));
    // Each item is read twice, for whileCond and then for body. After the hit at 2 the loop still
    // steps to 3, where whileCond ends it while end() is still false, so cond(3) is never asked.
    EXPECT_EQ(out.str(), "pattern: run()\n"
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
                         "pattern: loopCond() = false\n");
}

// FileToVector keeps its func private: the trace still reaches it, through the pattern.
TEST(FirstRepeatTrace, CopyIntoAVectorShowsEachFuncAndCollectsTheItems)
{
    FileToVector pr;
    enumproc::IntervalEnumerator enor(7, 8);
    std::ostringstream out;
    HookTrace<FileToVector> traced(pr, out);
    traced.addEnumerator(&enor);
    traced.run();
    EXPECT_EQ(traced.result(), (std::vector<int>{7, 8}));
    const std::string text = out.str();
    // One unbroken fragment, so func must follow cond directly within the body; the enumerator's
    // lines around it are left open.
    EXPECT_NE(text.find("pattern: body(7)\nproblem: cond(7) = true\nproblem: func(7) = 7\n"),
              std::string::npos);
    // Searched from the start of the text again; the order of the two items is held by the result
    // {7, 8} above.
    EXPECT_NE(text.find("pattern: body(8)\nproblem: cond(8) = true\nproblem: func(8) = 8\n"),
              std::string::npos);
}

} // namespace
