// enumproc/mermaidtrace.hpp, now in enumproc/trace/, still gives MermaidTrace.
#include "enumproc/mermaidtrace.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(OldIncludePath, MermaidTraceGivesTheMermaidTrace)
{
    enumproc::MermaidTrace diagram;
    diagram.enter(enumproc::TraceSink::Side::ENUMERATOR, "first()", false);
    // std::nullopt means the call gives no result, so the expected text has the call arrow and no
    // arrow back.
    diagram.leave(std::nullopt);
    // The whole text is compared, so one more participant or arrow would fail.
    EXPECT_EQ(diagram.diagram(), "sequenceDiagram\n"
                                 "    participant C as caller\n"
                                 "    participant E as enumerator\n"
                                 "    C->>E: first()\n");
}

} // namespace
