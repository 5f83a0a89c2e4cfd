// enumproc/hooktrace.hpp, now in enumproc/trace/, still gives HookTrace.
#include "enumproc/hooktrace.hpp"

#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

class IsTwo final : public enumproc::LinSearch<int> {
    [[nodiscard]] bool cond(const int& e) const final { return e == 2; }
};

TEST(OldIncludePath, HookTraceGivesTheHookTrace)
{
    IsTwo pr;
    // The bounds are equal, so the interval holds the one item 2 and cond matches on it at once.
    enumproc::IntervalEnumerator enor(2, 2);
    std::ostringstream out;
    enumproc::HookTrace<IsTwo> traced(pr, out);
    traced.addEnumerator(&enor);
    traced.run();
    EXPECT_TRUE(traced.found());
    // The line may stand anywhere in the trace, so lines from other hooks don't matter; a failure
    // prints the whole text.
    EXPECT_NE(out.str().find("problem: cond(2) = true\n"), std::string::npos) << out.str();
}

} // namespace
