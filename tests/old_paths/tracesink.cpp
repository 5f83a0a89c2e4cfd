// enumproc/tracesink.hpp still gives the sink interface, the text sink and the call helper
// with its formatters, now three headers of enumproc/trace/: nothing else is included here.
#include "enumproc/tracesink.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(OldIncludePath, TraceSinkGivesTheSinkTheTextSinkAndTheCallHelper)
{
    std::ostringstream out;
    enumproc::TextTrace text(out);
    enumproc::TraceSink& sink = text;
    {
        enumproc::TraceCall call(sink, enumproc::TraceSink::Side::PROBLEM, "cond(3)", true);
        EXPECT_TRUE(call.result(true));
    }
    EXPECT_EQ(out.str(), "problem: cond(3) = true\n");
    EXPECT_EQ(enumproc::traceText(42), "42");
}

} // namespace
