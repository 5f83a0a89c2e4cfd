// enumproc/tracingenumerator.hpp, now in enumproc/trace/, still gives TracingEnumerator.
#include "enumproc/tracingenumerator.hpp"

#include "enumproc/intervalenumerator.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(OldIncludePath, TracingEnumeratorGivesTheTracingEnumerator)
{
    // From 7 to 7 there is one item, so after first() the enumeration is not at its end.
    enumproc::IntervalEnumerator interval(7, 7);
    std::ostringstream out;
    enumproc::TracingEnumerator<int> traced(interval, out);
    traced.first();
    EXPECT_FALSE(traced.end());
    EXPECT_EQ(traced.current(), 7);
    // Each call on traced writes one line, so another call above, even inside a check, would
    // change this text.
    EXPECT_EQ(out.str(), "first()\nend() = false\ncurrent() = 7\n");
}

} // namespace
