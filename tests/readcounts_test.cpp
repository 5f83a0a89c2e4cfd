// droppedLines() and itemsRead() of the reading enumerators: which lines dropped text, over the
// file (read a refill at a time), a stream (a line at a time) and the extraction with >>.
#include "enumproc/datafilereader.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "enumproc/streamenumerator.hpp"
#include "label.hpp"
#include "reading_paths.hpp"
#include "tempdir.hpp"
#include "walk.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using enumproc::testing::walk;

struct CountCase {
    const char* label;
    std::string bytes;
    std::uint64_t dropped;
    std::vector<int> items;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class ReadCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(ReadCounts, CountTheLinesThatDroppedTextAndTheItemsInEveryReadingPath)
{
    const CountCase& c = GetParam();
    const enumproc::testing::TempDir dir;
    enumproc::SeqInFileEnumerator<int> file(dir.write("data.txt", c.bytes).string());
    EXPECT_EQ(walk(file), c.items);
    EXPECT_EQ(file.droppedLines(), c.dropped) << "file";
    EXPECT_EQ(file.itemsRead(), c.items.size()) << "file";

    std::istringstream in(c.bytes);
    enumproc::StreamEnumerator<int> stream(in);
    EXPECT_EQ(walk(stream), c.items);
    EXPECT_EQ(stream.droppedLines(), c.dropped) << "stream";
    EXPECT_EQ(stream.itemsRead(), c.items.size()) << "stream";

    // The extraction with operator>>, which every Item but the integers takes.
    const auto extracted = enumproc::testing::readAll<int>(
        c.bytes, c.bytes.size() + 1, false, enumproc::testing::ReadingPath::EXTRACTED);
    EXPECT_EQ(extracted.items, c.items);
    EXPECT_EQ(extracted.droppedLines, c.dropped) << "extracted";
    EXPECT_EQ(extracted.itemsRead, c.items.size()) << "extracted";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadCounts,
    ::testing::Values(CountCase{"empty", "", 0, {}},
                      CountCase{"numbersOnly", "1 2\n\n3\n", 0, {1, 2, 3}},
                      CountCase{"blankLines", "   \n\t\n1\n \n", 0, {1}},
                      CountCase{"textGluedToANumber", "12x 13\n14\n", 1, {12, 14}},
                      CountCase{"textAlone", "x\n", 1, {}},
                      CountCase{"aLineCountsOnceHoweverMuchItDrops", "1 x 2 y 3 z\n", 1, {1}},
                      CountCase{"eachLineThatDrops", "1 x\n2 y\n3 z", 3, {1, 2, 3}},
                      CountCase{"decimalPoint", "3.5 7\n8\n", 1, {3, 8}},
                      CountCase{"numberBeyondInt", "2147483648 5\n6\n", 1, {6}},
                      CountCase{"signAloneIsText", "4-\n5+\n6\n", 2, {4, 5, 6}},
                      CountCase{"byteOrderMarkAndCrlfAreNoText",
                                "\xEF\xBB\xBF"
                                "5\r\n6\r\n",
                                0,
                                {5, 6}},
                      CountCase{"partialByteOrderMarkIsText",
                                "\xEF\xBB"
                                "5\n6\n",
                                1,
                                {6}},
                      CountCase{"loneCarriageReturnsAreWhiteSpace", "1\r2\r\r3\n", 0, {1, 2, 3}},
                      CountCase{"nulByte", std::string("1\0 2\n3\n", 7), 1, {1, 3}},
                      CountCase{"randomBytes", "\x01\x7f\xff\xfe\n\x80", 2, {}},
                      CountCase{"textLinesAmongNumbers", "1\nabc\nx y\n2\n", 2, {1, 2}}),
    enumproc::testing::ByLabel{});

TEST(ReadCounts, TellDuringTheWalkAndStartAgainAtEveryFirst)
{
    std::istringstream in("x\n1 2\ny\n3\n");
    enumproc::StreamEnumerator<int> enor(in);
    enor.first();
    ASSERT_FALSE(enor.end());
    EXPECT_EQ(enor.current(), 1);
    EXPECT_EQ(enor.droppedLines(), 1U);
    EXPECT_EQ(enor.itemsRead(), 1U);
    enor.next();
    EXPECT_EQ(enor.itemsRead(), 2U);
    // first() again goes on from the next line, counting from zero.
    enor.first();
    EXPECT_EQ(enor.current(), 3);
    EXPECT_EQ(enor.droppedLines(), 1U);
    EXPECT_EQ(enor.itemsRead(), 1U);
    enor.next();
    EXPECT_TRUE(enor.end());
    enor.first();
    EXPECT_TRUE(enor.end());
    EXPECT_EQ(enor.droppedLines(), 0U);
    EXPECT_EQ(enor.itemsRead(), 0U);
}

// Past the end nothing more is counted: not by a next() after it, nor by a first() that finds
// nothing further (the rest of the last line is dropped, not read), for every Item.
template <typename Item>
void expectNothingCountedPastTheEnd(const char* what)
{
    SCOPED_TRACE(what);
    std::istringstream in("1 2 x\n");
    enumproc::StreamEnumerator<Item> enor(in);
    EXPECT_EQ(walk(enor), (std::vector<Item>{1, 2}));
    EXPECT_EQ(enor.droppedLines(), 1U);
    EXPECT_EQ(enor.itemsRead(), 2U);
    enor.next();
    enor.next();
    EXPECT_TRUE(enor.end());
    EXPECT_EQ(enor.droppedLines(), 1U);
    EXPECT_EQ(enor.itemsRead(), 2U);

    std::istringstream again("1 2 3\n");
    enumproc::StreamEnumerator<Item> restarted(again);
    restarted.first();
    restarted.first();
    EXPECT_TRUE(restarted.end());
    EXPECT_EQ(restarted.droppedLines(), 0U);
    EXPECT_EQ(restarted.itemsRead(), 0U);
}

TEST(ReadCounts, CountNothingPastTheEnd)
{
    expectNothingCountedPastTheEnd<int>("int, parsed");
    expectNothingCountedPastTheEnd<double>("double, extracted with >>");
}

// A record of two tokens whose extraction may take the first and fail on the second: the text
// it took is dropped all the same.
struct Pair {
    std::string key;
    int value{0};

    [[nodiscard]] friend bool operator==(const Pair&, const Pair&) = default;
};

std::istream& operator>>(std::istream& in, Pair& p) { return in >> p.key >> p.value; }

TEST(ReadCounts, CountWhatAFailedExtractionOfAnyItemTook)
{
    std::istringstream pairs("a 1 b \nc x\nd 2\n  \n");
    enumproc::StreamEnumerator<Pair> records(pairs);
    EXPECT_EQ(walk(records), (std::vector<Pair>{{"a", 1}, {"d", 2}}));
    EXPECT_EQ(records.droppedLines(), 2U);
    EXPECT_EQ(records.itemsRead(), 2U);

    std::istringstream numbers("3.5 7\n8x\n9\n1e\n");
    enumproc::StreamEnumerator<double> reals(numbers);
    EXPECT_EQ(walk(reals), (std::vector<double>{3.5, 7, 8, 9}));
    EXPECT_EQ(reals.droppedLines(), 2U);
    EXPECT_EQ(reals.itemsRead(), 4U);

    std::istringstream text("a b\n \t\nc\n");
    enumproc::StreamEnumerator<std::string> words(text);
    EXPECT_EQ(walk(words), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(words.droppedLines(), 0U);
    EXPECT_EQ(words.itemsRead(), 3U);
}

} // namespace
