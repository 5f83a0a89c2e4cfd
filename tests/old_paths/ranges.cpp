// enumproc/ranges.hpp still gives both directions of the bridge, items() and RangeEnumerator:
// nothing else of the library is included here.
#include "enumproc/ranges.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(OldIncludePath, RangesGivesItemsAndRangeEnumerator)
{
    const std::vector<int> v{1, 2, 3};
    enumproc::RangeEnumerator enor(v);
    std::vector<int> walked;
    for (const int e : enumproc::items(enor)) {
        walked.push_back(e);
    }
    EXPECT_EQ(walked, v);
}

} // namespace
