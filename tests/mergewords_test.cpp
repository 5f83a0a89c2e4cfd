// merge-words end to end: for two files of words in byte order it prints exactly what comm
// prints (comm itself run beside it, on the same files), and a file out of order or one that
// cannot be read is one error line and status 1.
#include "label.hpp"
#include "run_program.hpp"
#include "tempdir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using enumproc::testing::Outcome;
using enumproc::testing::quoted;
using enumproc::testing::runIn;
using enumproc::testing::slurp;
using enumproc::testing::TempDir;

std::string lines(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& w : words) {
        text.append(w).push_back('\n');
    }
    return text;
}

// What `LC_ALL=C comm one.txt two.txt` prints in dir.
std::string commOf(const TempDir& dir)
{
    const auto out = dir.path() / ".comm";
    const std::string command = "cd " + quoted(dir.path().string()) + " && LC_ALL=C " +
                                quoted(COMM_PATH) + " one.txt two.txt >" + quoted(out.string());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return slurp(out);
}

// Writes both files, runs merge-words and comm on them, and compares.
void expectAsComm(const std::vector<std::string>& one, const std::vector<std::string>& two)
{
    const TempDir dir;
    (void)dir.write("one.txt", lines(one));
    (void)dir.write("two.txt", lines(two));
    const Outcome o = runIn(dir, {}, "one.txt two.txt");
    EXPECT_EQ(o.out, commOf(dir));
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
}

struct CommCase {
    const char* label;
    std::vector<std::string> one;
    std::vector<std::string> two;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class AsComm : public ::testing::TestWithParam<CommCase> {};

TEST_P(AsComm, PrintsWhatCommPrints)
{
    const CommCase& c = GetParam();
    expectAsComm(c.one, c.two);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AsComm,
    ::testing::Values(
        CommCase{"bothEmpty", {}, {}}, CommCase{"firstEmpty", {}, {"a", "b"}},
        CommCase{"secondEmpty", {"a", "b"}, {}},
        CommCase{"identical", {"fig", "kiwi"}, {"fig", "kiwi"}},
        CommCase{"repeatsMatchedOneByOne", {"a", "a", "a", "b"}, {"a", "b", "b"}},
        // Byte order: upper case, digits and punctuation before lower case, a
        // prefix before its extensions, bytes above 127 last.
        CommCase{"byteOrder", {"-x", "Zebra", "ab", "\xC3\xA9t\xC3\xA9"}, {"0", "a", "abc", "z"}}),
    enumproc::testing::ByLabel{});

// Random pairs of sorted word lists over a small alphabet (so that words repeat and share
// prefixes), a byte above 127 among the letters.
TEST(MergeWords, PrintsWhatCommPrintsOnRandomFiles)
{
    std::mt19937 gen(31U);
    const std::string alphabet = "abAZ0-~\xE2";
    std::uniform_int_distribution<std::size_t> count(0, 30);
    std::uniform_int_distribution<std::size_t> length(1, 3);
    std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
    const auto words = [&] {
        std::vector<std::string> list(count(gen));
        for (std::string& w : list) {
            const std::size_t n = length(gen);
            for (std::size_t k = 0; k < n; ++k) {
                w.push_back(alphabet[letter(gen)]);
            }
        }
        std::sort(list.begin(), list.end());
        return list;
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const std::vector<std::string> one = words();
        const std::vector<std::string> two = words();
        expectAsComm(one, two);
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

struct ErrorCase {
    const char* label;
    std::string one; // the first file's bytes
    std::string arguments;
    std::string out;
    std::string err;
    int status;
};

class Errors : public ::testing::TestWithParam<ErrorCase> {};

// The second file is always "b\nc\n"; what was merged before the error is printed.
TEST_P(Errors, EndWithOneLineAndAStatus)
{
    const ErrorCase& c = GetParam();
    const TempDir dir;
    (void)dir.write("one.txt", c.one);
    (void)dir.write("two.txt", "b\nc\n");
    const Outcome o = runIn(dir, {}, c.arguments);
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Errors,
    ::testing::Values(
        ErrorCase{"firstOutOfOrder", "a\nd\nc\n", "one.txt two.txt", "a\n\tb\n\tc\nd\n",
                  "merge-words: one.txt is not in byte order (sort it with LC_ALL=C sort)\n", 1},
        ErrorCase{"secondOutOfOrder", "c\na\n", "two.txt one.txt", "b\n\t\tc\n",
                  "merge-words: one.txt is not in byte order (sort it with LC_ALL=C sort)\n", 1},
        ErrorCase{"outOfOrderAtTheStart", "b\na\n", "one.txt two.txt", "\t\tb\n",
                  "merge-words: one.txt is not in byte order (sort it with LC_ALL=C sort)\n", 1},
        ErrorCase{"missingFile", "a\n", "one.txt none.txt", "",
                  "merge-words: cannot open none.txt: No such file or directory\n", 1},
        ErrorCase{"directory", "a\n", ". two.txt", "",
                  "merge-words: cannot read .: Is a directory\n", 1},
        ErrorCase{"oneArgument", "a\n", "one.txt", "", "usage: merge-words FILE1 FILE2\n", 2},
        ErrorCase{"threeArguments", "a\n", "one.txt two.txt two.txt", "",
                  "usage: merge-words FILE1 FILE2\n", 2}),
    enumproc::testing::ByLabel{});

TEST(MergeWords, SaysWhenStandardOutputCannotBeWritten)
{
    const TempDir dir;
    (void)dir.write("one.txt", "a\n");
    (void)dir.write("two.txt", "b\n");
    const Outcome o = runIn(dir, "/dev/full", "one.txt two.txt");
    EXPECT_EQ(o.err, "merge-words: cannot write to standard output: No space left on device\n");
    EXPECT_EQ(o.status, 1);
}

} // namespace
