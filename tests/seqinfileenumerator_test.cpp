// SeqInFileEnumerator: the data file format, byte by byte, and the file's failures.
#include "enumproc/seqinfileenumerator.hpp"
#include "support/label.hpp"
#include "support/tempdir.hpp"
#include "support/walk.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Enor = enumproc::SeqInFileEnumerator<int>;
using enumproc::testing::TempDir;
using enumproc::testing::walk;

struct FileCase {
    const char* label;
    std::string bytes;
    std::vector<int> expected;
};

std::ostream& operator<<(std::ostream& os, const FileCase& c) { return os << c.label; }

class FileFormat : public ::testing::TestWithParam<FileCase> {};

TEST_P(FileFormat, EnumeratesTheItemsTheFileHolds)
{
    const FileCase& c = GetParam();
    const TempDir dir;
    Enor enor(dir.write("data.txt", c.bytes).string());
    EXPECT_EQ(walk(enor), c.expected);
}

const FileCase formatCases[] = {
    // Layout: lines, empty lines, separators.
    {"emptyLineBetween", "3 1 4\n\n1 5\n", {3, 1, 4, 1, 5}},
    {"lastLineWithoutLineFeed", "1 2\n3", {1, 2, 3}},
    {"emptyFile", "", {}},
    {"lineFeedsOnly", "\n\n\n", {}},
    {"leadingEmptyLines", "\n\n7\n", {7}},
    {"allSixWhiteSpaces", " \t1\v\f2\r3 \n", {1, 2, 3}},
    {"signs", "-5 +7\n", {-5, 7}},
    {"leadingZeros", "007 -0\n", {7, 0}},
    // Text and malformed numbers end their line.
    {"textTokenEndsTheLine", "12 x 13\n14\n", {12, 14}},
    {"textGluedToANumber", "12x 13\n14\n", {12, 14}},
    {"decimalPoint", "3.5 7\n8\n", {3, 8}},
    {"hexPrefix", "0x1A 5\n6\n", {0, 6}},
    {"firstLineText", "x 13\n14\n", {14}},
    {"loneSign", "- 4\n5\n", {5}},
    {"signRightAfterANumberStartsTheNextOne", "12-3 4\n", {12, -3, 4}},
    {"signAtTheEndOfALine", "4-\n5+\n6\n", {4, 5, 6}},
    {"doubledSigns", "--5 6\n+-5 7\n8\n", {8}},
    // The limits of int.
    {"intLimits", "2147483647 -2147483648\n", {INT_MAX, INT_MIN}},
    {"aboveIntMaxOnFirstLine", "2147483648 5\n6\n", {6}},
    {"belowIntMinOnFirstLine", "-2147483649 5\n6\n", {6}},
    {"aboveIntMaxOnLaterLine", "1\n99999999999 5\n6\n", {1, 6}},
    // Lines that hold no leading item contribute nothing, wherever they stand.
    {"blankLineAfterItems", "1 2\n   \n", {1, 2}},
    {"blankLineBetween", "1\n \t \n2\n", {1, 2}},
    {"textLineAfterItems", "1\nabc\n2\n", {1, 2}},
    {"textLinesAtTheEnd", "1\nabc\nx y\n", {1}},
    {"firstLineBlank", "   \n4\n", {4}},
    // Text line ends.
    {"crlf", "1 2\r\n3\r\n", {1, 2, 3}},
    {"crlfWithBlankCrlfLines", "1\r\n\r\n\r\n2\r\n", {1, 2}},
    {"crlfOnlyLines", "\r\n\r\n", {}},
    {"crlfTextLine", "1\r\nfoo\r\n2\r\n", {1, 2}},
    {"loneCarriageReturns", "1\r2\r\r3\n", {1, 2, 3}},
    // Every line is read into one reused buffer: nothing of a longer line may show through.
    {"longLineThenShorterLines",
     "100 200 300 400 500 600 700\r\n8\n\n9 1\n",
     {100, 200, 300, 400, 500, 600, 700, 8, 9, 1}},
    // The byte-order mark: skipped once, and only at the very start.
    {"byteOrderMark",
     "\xEF\xBB\xBF"
     "5 6\n7\n",
     {5, 6, 7}},
    {"onlyAByteOrderMark", "\xEF\xBB\xBF", {}},
    {"byteOrderMarkAndLineFeed", "\xEF\xBB\xBF\n8\n", {8}},
    {"twoByteOrderMarks",
     "\xEF\xBB\xBF\xEF\xBB\xBF"
     "5\n6\n",
     {6}},
    {"byteOrderMarkOnLaterLine",
     "1\n\xEF\xBB\xBF"
     "2\n3\n",
     {1, 3}},
    {"partialByteOrderMark",
     "\xEF\xBB"
     "5\n6\n",
     {6}},
    {"loneEF", "\xEF", {}},
    {"nulBytes", std::string("1\0 2\n3\n", 7), {1, 3}},
};

INSTANTIATE_TEST_SUITE_P(Table, FileFormat, ::testing::ValuesIn(formatCases),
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
static_assert(Enor::OPEN_ERROR == 0 && Enor::READ_ERROR == 1);
static_assert(enumproc::SeqInFileEnumerator<long>::READ_ERROR ==
              enumproc::DataFileErrors::READ_ERROR);

TEST(SeqInFileEnumerator, OneCatchServesTheErrorsOfEveryItemType)
{
    const TempDir dir;
    const std::string missing = (dir.path() / "absent.txt").string();
    const std::string directory = dir.path().string();
    const std::function<void()> failures[] = {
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

TEST(SeqInFileEnumerator, SecondFirstAfterACompleteWalkYieldsNothing)
{
    const TempDir dir;
    Enor enor(dir.write("data.txt", "1 2\n3\n").string());
    ASSERT_EQ(walk(enor), (std::vector<int>{1, 2, 3}));
    enor.first();
    EXPECT_TRUE(enor.end());
}

TEST(SeqInFileEnumerator, SecondFirstDropsTheRestOfTheLineAndDoesNotRewind)
{
    const TempDir dir;
    Enor enor(dir.write("data.txt", "1 2\n3 4\n").string());
    enor.first();
    ASSERT_EQ(enor.current(), 1);
    EXPECT_EQ(walk(enor), (std::vector<int>{3, 4}));
}

TEST(SeqInFileEnumerator, EndIsFoundLazilyByTheNextAfterTheLastItem)
{
    const TempDir dir;
    Enor enor(dir.write("data.txt", "4\n").string());
    enor.first();
    ASSERT_FALSE(enor.end());
    EXPECT_EQ(enor.current(), 4);
    enor.next();
    EXPECT_TRUE(enor.end());
    enor.next();
    EXPECT_TRUE(enor.end());
}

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
