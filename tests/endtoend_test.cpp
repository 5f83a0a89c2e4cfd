// first-repeat as a user runs it: the real executable in a fresh directory per case, with
// standard output, standard error and the exit status compared exactly.
#include "support/label.hpp"
#include "support/run_program.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

using enumproc::testing::Outcome;
using enumproc::testing::quoted;
using enumproc::testing::runIn;
using enumproc::testing::slurp;
using enumproc::testing::TempDir;

struct DataCase {
    const char* label;
    std::string bytes;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const DataCase& c) { return os << c.label; }

class DataFiles : public ::testing::TestWithParam<DataCase> {};

TEST_P(DataFiles, PrintTheFirstRepeatedValueThenHelloWorld)
{
    const DataCase& c = GetParam();
    const TempDir dir;
    (void)dir.write("adatok.txt", c.bytes);
    const Outcome o = runIn(dir);
    EXPECT_EQ(o.out, c.expected);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
}

constexpr const char* hello = "Hello world!\n";

const DataCase dataCases[] = {
    {"repeatLater", "3 1 4 1 5 9 2 6 5 3\n", "Van, spedig: 1\nHello world!\n"},
    // The order of the repeat decides, not the order of the first occurrence.
    {"repeatOrderBeatsFirstValue", "1 2 2 1\n", "Van, spedig: 2\nHello world!\n"},
    {"negative", "-4 7 -4\n", "Van, spedig: -4\nHello world!\n"},
    {"intLimits", "-2147483648 2147483647 -2147483648\n",
     "Van, spedig: -2147483648\nHello world!\n"},
    {"noRepeat", "1 2 3\n", hello},
    {"single", "42\n", hello},
    {"empty", "", hello},
    {"emptyLinesOnly", "\n\n\n", hello},
    {"splitOverLinesWithEmptyLine", "5\n\n5\n", "Van, spedig: 5\nHello world!\n"},
    {"crlf", "8 9\r\n\r\n9\r\n", "Van, spedig: 9\nHello world!\n"},
    {"byteOrderMark",
     "\xEF\xBB\xBF"
     "4 4\n",
     "Van, spedig: 4\nHello world!\n"},
    // A blank line is no item: it must not repeat the item before it.
    {"trailingBlankLineIsNoItem", "1 2\n   \n", hello},
    {"textEndsItsLine", "7 x 7\n8\n", hello},
};

INSTANTIATE_TEST_SUITE_P(Table, DataFiles, ::testing::ValuesIn(dataCases),
                         enumproc::testing::ByLabel{});

// A data file that cannot be opened or read: one line on standard error naming the file and
// the system's reason, nothing on standard output, status 1.
struct FaultCase {
    const char* label;
    void (*setUp)(const TempDir&);
    const char* err;
};

std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.label; }

class DataFileFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DataFileFaults, AreOneLineOnStandardErrorAndStatusOne)
{
    const FaultCase& c = GetParam();
    const TempDir dir;
    c.setUp(dir);
    const Outcome o = runIn(dir);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.status, 1);
}

const FaultCase faultCases[] = {
    {"missing", [](const TempDir&) {},
     "first-repeat: cannot open adatok.txt: No such file or directory\n"},
    // Opening a directory succeeds; reading it fails, and that must not look like an empty file.
    {"directory",
     [](const TempDir& d) { std::filesystem::create_directory(d.path() / "adatok.txt"); },
     "first-repeat: cannot read adatok.txt: Is a directory\n"},
    {"symbolicLinkLoop",
     [](const TempDir& d) {
         std::filesystem::create_symlink("adatok.txt", d.path() / "adatok.txt");
     },
     "first-repeat: cannot open adatok.txt: Too many levels of symbolic links\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, DataFileFaults, ::testing::ValuesIn(faultCases),
                         enumproc::testing::ByLabel{});

TEST(FirstRepeat, UnreadableDataFileIsAnOpenError)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    const TempDir dir;
    const auto file = dir.write("adatok.txt", "1 1\n");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    const Outcome o = runIn(dir);
    EXPECT_EQ(o.err, "first-repeat: cannot open adatok.txt: Permission denied\n");
    EXPECT_EQ(o.status, 1);
}

TEST(FirstRepeat, FullOutputDeviceIsAnErrorNotSuccess)
{
    const TempDir dir;
    (void)dir.write("adatok.txt", "1 1\n");
    const Outcome o = runIn(dir, "/dev/full");
    EXPECT_EQ(o.err, "first-repeat: cannot write to standard output: No space left on device\n");
    EXPECT_EQ(o.status, 1);
}

TEST(FirstRepeat, ArgumentsAreIgnored)
{
    const TempDir dir;
    (void)dir.write("adatok.txt", "2 2\n");
    std::string command = "cd ";
    command.append(quoted(dir.path().string()))
        .append(" && ")
        .append(quoted(FIRST_REPEAT_PATH))
        .append(" --help other.txt >out 2>err");
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(slurp(dir.path() / "out"), "Van, spedig: 2\nHello world!\n");
    EXPECT_EQ(slurp(dir.path() / "err"), "");
}

} // namespace
