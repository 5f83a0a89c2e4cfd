// TextTrace: the text sink writes one line per call, its text escaped so that it reads back
// exactly, and only for the calls it saw open.
#include "enumproc/trace/texttrace.hpp"
#include "enumproc/trace/tracesink.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace {

// A hook's argument and its answer are escaped the same way.
TEST(TextTrace, EscapesAHooksCallAndAnswer)
{
    std::ostringstream out;
    enumproc::TextTrace trace(out);
    trace.enter(enumproc::TraceSink::Side::PROBLEM, "func(a\nb)", true);
    trace.leave("c\\d\re");
    EXPECT_EQ(out.str(), "problem: func(a\\nb) = c\\\\d\\re\n");
}

// A leave() that matches no enter() (none open) writes nothing, before any call and after
// the calls have all ended.
TEST(TextTrace, LeaveWithNoCallOpenWritesNothing)
{
    std::ostringstream out;
    enumproc::TextTrace trace(out);
    trace.leave("1");
    EXPECT_EQ(out.str(), "");
    trace.enter(enumproc::TraceSink::Side::ENUMERATOR, "end()", true);
    trace.leave("true");
    trace.leave("2");
    trace.leave(std::nullopt);
    EXPECT_EQ(out.str(), "end() = true\n");
}

} // namespace
