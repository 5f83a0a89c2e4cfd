// enumproc/procedure.hpp still gives Greater, Less, ProcedureErrors and describe(), which it
// declared before they had headers of their own: nothing else is included here.
#include "enumproc/procedure.hpp"

#include <gtest/gtest.h>

namespace {

TEST(OldIncludePath, ProcedureGivesTheComparisonsAndTheErrors)
{
    EXPECT_TRUE(enumproc::Greater<int>{}(2, 1));
    EXPECT_FALSE(enumproc::Less<int>{}(2, 1));
    EXPECT_EQ(enumproc::describe(enumproc::ProcedureErrors::MISSING_ENUMERATOR),
              "run() called with no enumerator attached");
}

} // namespace
