// SeqInFileEnumerator: the data file format, byte by byte, and the file's failures.
#include "counting_steps.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "format_cases.hpp"
#include "label.hpp"
#include "tempdir.hpp"
#include "walk.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Enor = enumproc::SeqInFileEnumerator<int>;
using enumproc::testing::TempDir;
using enumproc::testing::walk;

class FileFormat : public ::testing::TestWithParam<enumproc::testing::FormatCase> {};

TEST_P(FileFormat, EnumeratesTheItemsTheFileHolds)
{
    const enumproc::testing::FormatCase& c = GetParam();
    const TempDir dir;
    Enor enor(dir.write("data.txt", c.bytes).string());
    EXPECT_EQ(walk(enor), c.expected);
    EXPECT_EQ(enor.itemsRead(), c.expected.size());
}

INSTANTIATE_TEST_SUITE_P(Table, FileFormat, ::testing::ValuesIn(enumproc::testing::formatCases),
                         enumproc::testing::ByLabel{});

TEST(SeqInFileEnumerator, MissingFileThrowsOpenErrorFromTheConstructor)
{
    const TempDir dir;
    try {
        Enor enor((dir.path() / "absent.txt").string());
        FAIL() << "the constructor returned";
    } catch (Enor::Exceptions e) {
        EXPECT_EQ(e, Enor::OPEN_ERROR);
    }
}

TEST(SeqInFileEnumerator, DirectoryThrowsReadErrorInsteadOfLookingEmpty)
{
    const TempDir dir;
    try {
        Enor enor(dir.path().string());
        enor.first();
        FAIL() << "a directory was read as a file";
    } catch (Enor::Exceptions e) {
        EXPECT_EQ(e, Enor::READ_ERROR);
    }
}

// The errors are one type whatever Item, declared once in the non-template base, and every
// spelling of them names that type and its values.
static_assert(std::is_same_v<enumproc::SeqInFileEnumerator<int>::Exceptions,
                             enumproc::SeqInFileEnumerator<double>::Exceptions>);
static_assert(std::is_same_v<enumproc::SeqInFileEnumerator<int>::Exceptions,
                             enumproc::SeqInFileEnumerator<std::string>::Exceptions>);
static_assert(std::is_same_v<Enor::Exceptions, enumproc::DataFileErrors::Exceptions>);
static_assert(std::is_base_of_v<enumproc::DataFileErrors, Enor>);
static_assert(std::is_empty_v<enumproc::DataFileErrors>, "the base must add no field");
// OPEN_ERROR keeps the value 0 it has always had; a catch tells READ_ERROR from it by value.
static_assert(Enor::OPEN_ERROR == 0 && Enor::READ_ERROR != Enor::OPEN_ERROR);

TEST(SeqInFileEnumerator, OneCatchServesTheErrorsOfEveryItemType)
{
    const TempDir dir;
    const std::string missing = (dir.path() / "absent.txt").string();
    const std::string directory = dir.path().string();
    const std::array<std::function<void()>, 2> failures{
        [&] { const enumproc::SeqInFileEnumerator<double> enor(missing); },
        [&] {
            enumproc::SeqInFileEnumerator<std::string> enor(directory);
            enor.first();
        },
    };
    std::vector<Enor::Exceptions> caught;
    for (const auto& fail : failures) {
        try {
            fail();
        } catch (Enor::Exceptions e) {
            caught.push_back(e);
        }
    }
    EXPECT_EQ(caught, (std::vector<Enor::Exceptions>{Enor::OPEN_ERROR, Enor::READ_ERROR}));
}

// first() reads the first item with the class's own next(), not through the virtual table: a
// derived class that counts its steps sees no step from first().
using CountingSteps = enumproc::testing::CountingSteps<Enor>;

TEST(SeqInFileEnumerator, FirstCallsNoOverridableStep)
{
    const TempDir dir;
    CountingSteps enor(dir.write("data.txt", "\n7 8\n").string());
    enor.first();
    EXPECT_EQ(enor.steps(), 0);
    EXPECT_EQ(enor.current(), 7);
    enor.next();
    EXPECT_EQ(enor.steps(), 1);
    EXPECT_EQ(enor.current(), 8);
}

TEST(SeqInFileEnumerator, SecondFirstDropsTheRestOfTheLineAndDoesNotRewind)
{
    const TempDir dir;
    Enor enor(dir.write("data.txt", "1 2\n3 4\n").string());
    enor.first();
    ASSERT_EQ(enor.current(), 1);
    EXPECT_EQ(walk(enor), (std::vector<int>{3, 4}));
}

// A derived class's own loop over the lines: read_next_not_empty_line() stands on each line
// that has any characters in turn, then returns false, for the parsed integers as for an Item
// read with >>.
template <typename Item>
class LineCounter final : public enumproc::SeqInFileEnumerator<Item> {
public:
    using enumproc::SeqInFileEnumerator<Item>::SeqInFileEnumerator;

    // The lines that have any characters; a bound, so that a loop that never ends fails.
    int countLines()
    {
        int lines = 0;
        while (lines <= bound && this->read_next_not_empty_line()) {
            ++lines;
        }
        return lines;
    }
    static constexpr int bound = 100000;
};

struct LineCase {
    const char* label;
    std::string bytes;
    int lines;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class NotEmptyLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(NotEmptyLines, AreReadOneByOneUntilNothingIsLeft)
{
    const LineCase& c = GetParam();
    const TempDir dir;
    const std::string path = dir.write("data.txt", c.bytes).string();
    LineCounter<int> integers(path);
    EXPECT_EQ(integers.countLines(), c.lines) << "int";
    EXPECT_EQ(integers.countLines(), 0) << "int, once more";
    LineCounter<double> reals(path);
    EXPECT_EQ(reals.countLines(), c.lines) << "double";
}

const LineCase lineCases[] = {
    {"empty", "", 0},
    {"emptyLinesOnly", "\n\r\n\n", 0},
    {"numbersAndAnEmptyLine", "1\n2\n\n3\n", 3},
    {"blanksAreCharacters", "  \n", 1},
    {"textIsCharacters", "a\n", 1},
    {"noFinalLineFeed", "1\n2", 2},
    {"crlfLines", "1\r\n\r\n2\r\n", 2},
    {"carriageReturnAtTheEnd", "1\n\r", 1},
    {"byteOrderMarkLineIsEmpty", "\xEF\xBB\xBF\n1\n", 1},
    // More than one refill of lines, and of empty lines.
    {"manyLines",
     [] {
         std::string text;
         for (int i = 0; i < 5000; ++i) {
             text += "12345\n";
         }
         return text;
     }(),
     5000},
    {"manyEmptyLines", std::string(30000, '\n') + "5\n" + std::string(30000, '\n'), 1},
};

INSTANTIATE_TEST_SUITE_P(Table, NotEmptyLines, ::testing::ValuesIn(lineCases),
                         enumproc::testing::ByLabel{});

TEST(SeqInFileEnumerator, IsMovableButNotCopyable)
{
    static_assert(std::is_move_constructible_v<Enor>);
    static_assert(!std::is_copy_constructible_v<Enor>);
    const TempDir dir;
    Enor original(dir.write("data.txt", "5 6\n").string());
    Enor moved(std::move(original));
    EXPECT_EQ(walk(moved), (std::vector<int>{5, 6}));
}

} // namespace
