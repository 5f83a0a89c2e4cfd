// The smallest value of every signed integer Item, parsed by both reading paths in a build
// where signed overflow traps (-fsanitize=signed-integer-overflow, trapping, no runtime): the
// sanitizer build sees undefined behaviour, and this one does too, in every build with tests.
#include "enumproc/datafilereader.hpp"
#include "reading_paths.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using enumproc::testing::readAll;
using enumproc::testing::ReadingPath;

template <typename Item>
class SmallestValue : public ::testing::Test {
};

using SignedItems = ::testing::Types<short, int, long, long long>;
TYPED_TEST_SUITE(SmallestValue, SignedItems);

TYPED_TEST(SmallestValue, IsParsedWithoutOverflowOnBothPaths)
{
    constexpr TypeParam smallest = std::numeric_limits<TypeParam>::min();
    const std::string bytes = std::to_string(smallest) + " -0 " + std::to_string(smallest + 1);
    const std::vector<TypeParam> expected{smallest, 0, static_cast<TypeParam>(smallest + 1)};
    for (const ReadingPath path : {ReadingPath::PARSED_SHARED, ReadingPath::PARSED_OWNED}) {
        std::istringstream in(bytes);
        EXPECT_EQ(readAll<TypeParam>(in, path).items, expected);
    }
}

} // namespace
