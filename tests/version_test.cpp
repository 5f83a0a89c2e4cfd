// enumproc/version.hpp: the version macros say what the project's version says.
#include "enumproc/version.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// The build passes project(VERSION) in as ENUMPROC_PROJECT_VERSION_*: the header is a source
// file, so nothing but this test and the configure-time check keeps the two alike.
TEST(Version, MacrosEqualTheProjectsVersion)
{
    EXPECT_EQ(ENUMPROC_VERSION_MAJOR, ENUMPROC_PROJECT_VERSION_MAJOR);
    EXPECT_EQ(ENUMPROC_VERSION_MINOR, ENUMPROC_PROJECT_VERSION_MINOR);
    EXPECT_EQ(ENUMPROC_VERSION_PATCH, ENUMPROC_PROJECT_VERSION_PATCH);
    EXPECT_STREQ(ENUMPROC_VERSION_STRING, ENUMPROC_PROJECT_VERSION);
}

TEST(Version, StringIsTheThreeNumbersJoinedByDots)
{
    const std::string joined = std::to_string(ENUMPROC_VERSION_MAJOR) + '.' +
                               std::to_string(ENUMPROC_VERSION_MINOR) + '.' +
                               std::to_string(ENUMPROC_VERSION_PATCH);
    EXPECT_EQ(joined, ENUMPROC_VERSION_STRING);
}

// In #if, where a user's code tests them, they are integer constants.
#if ENUMPROC_VERSION_MAJOR < 1 || ENUMPROC_VERSION_MINOR < 0 || ENUMPROC_VERSION_PATCH < 0
#error "the version macros are no integers of the preprocessor"
#endif

} // namespace
