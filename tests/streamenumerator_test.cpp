// StreamEnumerator: the data file format over every kind of stream, the caller's stream left
// where the walk stands, its failure, and the patterns over it.
#include "child.hpp"
#include "counting_steps.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "enumproc/streamenumerator.hpp"
#include "enumproc/summation.hpp"
#include "format_cases.hpp"
#include "label.hpp"
#include "sum.hpp"
#include "tempdir.hpp"
#include "trickle_buf.hpp"
#include "walk.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// What the reading enumerators read: anything with the standard formatted extraction.
struct NoExtraction {
    int v{0};
};
static_assert(enumproc::Extractable<int>);
static_assert(enumproc::Extractable<std::string>);
static_assert(!enumproc::Extractable<NoExtraction>);
static_assert(!enumproc::Extractable<const int>);

using Enor = enumproc::StreamEnumerator<int>;
using enumproc::testing::FormatCase;
using enumproc::testing::TempDir;
using enumproc::testing::TrickleBuf;
using enumproc::testing::walk;

// The same table as the file enumerator's, over a string stream and over a stream that
// delivers one byte per read and takes nothing back (a pipe with a slow writer).
class StreamFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(StreamFormat, EnumeratesTheItemsOfAStringStream)
{
    std::istringstream in(GetParam().bytes);
    Enor enor(in);
    EXPECT_EQ(walk(enor), GetParam().expected);
    EXPECT_EQ(enor.itemsRead(), GetParam().expected.size());
}

TEST_P(StreamFormat, EnumeratesTheItemsOfAStreamThatArrivesOneByteAtATime)
{
    TrickleBuf buf(GetParam().bytes);
    std::istream in(&buf);
    Enor enor(in);
    EXPECT_EQ(walk(enor), GetParam().expected);
    EXPECT_EQ(enor.itemsRead(), GetParam().expected.size());
}

INSTANTIATE_TEST_SUITE_P(Table, StreamFormat, ::testing::ValuesIn(enumproc::testing::formatCases),
                         enumproc::testing::ByLabel{});

// Hands out its bytes, then fails the next read by throwing, as a stream buffer over a
// device does when the device reports an error; the stream turns that into badbit.
class FailingBuf : public std::streambuf {
public:
    explicit FailingBuf(std::string bytes) : _bytes(std::move(bytes)) {}

protected:
    int_type underflow() override
    {
        if (_handedOut || _bytes.empty()) {
            throw std::runtime_error("the device failed");
        }
        _handedOut = true;
        // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): the get area
        setg(_bytes.data(), _bytes.data(), _bytes.data() + _bytes.size());
        return traits_type::to_int_type(_bytes.front());
    }

private:
    std::string _bytes;
    bool _handedOut{false};
};

TEST(StreamEnumerator, AStreamThatGoesBadThrowsReadErrorAfterTheItemsReadBeforeIt)
{
    FailingBuf buf("1 2\n3");
    std::istream in(&buf);
    Enor enor(in);
    std::vector<int> items;
    try {
        for (enor.first(); !enor.end(); enor.next()) {
            items.push_back(enor.current());
        }
        FAIL() << "a failed read looked like the end of the stream";
    } catch (Enor::Exceptions e) {
        EXPECT_EQ(e, Enor::READ_ERROR);
    }
    EXPECT_EQ(items, (std::vector<int>{1, 2}));
}

TEST(StreamEnumerator, AStreamThatIsAlreadyBadThrowsReadErrorFromFirst)
{
    std::istringstream in("1 2\n");
    in.setstate(std::ios::badbit);
    Enor enor(in);
    EXPECT_THROW(enor.first(), Enor::Exceptions);
}

TEST(StreamEnumerator, AStreamThatHasAlreadyFailedYieldsNothing)
{
    std::istringstream in("1 2\n");
    in.setstate(std::ios::failbit);
    Enor enor(in);
    EXPECT_TRUE(walk(enor).empty());
}

// A stream that has gone bad before the walk lost what it was reading: an error, not an end.
TEST(StreamEnumerator, AStreamThatHasAlreadyGoneBadIsAReadError)
{
    std::istringstream in("1 2\n");
    in.setstate(std::ios::badbit);
    Enor enor(in);
    EXPECT_THROW(enor.first(), Enor::Exceptions);
}

TEST(StreamEnumerator, TheCallersStreamStandsPastTheLineOfTheCurrentItem)
{
    std::istringstream in("1 2\n\n3 4\n5\n");
    Enor enor(in);
    enor.first();
    ASSERT_EQ(enor.current(), 1);
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "");
    std::getline(in, rest);
    EXPECT_EQ(rest, "3 4");
    enor.next();
    EXPECT_EQ(enor.current(), 2);
    EXPECT_EQ(walk(enor), (std::vector<int>{5}));
}

TEST(StreamEnumerator, SecondFirstDropsTheRestOfTheLineAndDoesNotRewind)
{
    std::istringstream in("1 2\n3 4\n");
    Enor enor(in);
    enor.first();
    ASSERT_EQ(enor.current(), 1);
    EXPECT_EQ(walk(enor), (std::vector<int>{3, 4}));
    enor.first();
    EXPECT_TRUE(enor.end());
}

// A stream that reached its end and then got more input (a file that grew, a terminal after
// an end-of-file key): once the caller clears it, first() goes on with the new input.
TEST(StreamEnumerator, FirstAfterTheEndReadsWhatWasAppendedOnceTheStreamIsCleared)
{
    std::stringstream io;
    io << "1 2\n";
    Enor enor(io);
    ASSERT_EQ(walk(enor), (std::vector<int>{1, 2}));
    ASSERT_TRUE(io.eof());
    io.clear();
    io << "3 4\n\n5";
    EXPECT_EQ(walk(enor), (std::vector<int>{3, 4, 5}));
}

// first() reads the first item with the class's own next(), not through the virtual table: a
// derived class that counts its steps (or skips some) sees no step from first().
using CountingSteps = enumproc::testing::CountingSteps<Enor>;

TEST(StreamEnumerator, FirstCallsNoOverridableStep)
{
    std::istringstream in("\n7 8\n");
    CountingSteps enor(in);
    enor.first();
    EXPECT_EQ(enor.steps(), 0);
    EXPECT_EQ(enor.current(), 7);
    enor.next();
    EXPECT_EQ(enor.steps(), 1);
    EXPECT_EQ(enor.current(), 8);
}

TEST(StreamEnumerator, ReadsAnyItemThatHasAnExtraction)
{
    std::istringstream words("one two\r\n\n\xEF\xBB\xBF three\n");
    enumproc::StreamEnumerator<std::string> wordEnor(words);
    EXPECT_EQ(walk(wordEnor), (std::vector<std::string>{"one", "two", "\xEF\xBB\xBF", "three"}));
    std::istringstream reals("\xEF\xBB\xBF"
                             "2.5 -1e3 x 4\n0.125\n");
    enumproc::StreamEnumerator<double> realEnor(reals);
    EXPECT_EQ(walk(realEnor), (std::vector<double>{2.5, -1e3, 0.125}));
}

// An item whose extraction counts its calls: the reader tries no extraction that cannot
// succeed once a line is used up, which is what a file of one number per line costs most.
struct CountedInt {
    int value{};
    static inline int extractions = 0;
};

std::istream& operator>>(std::istream& in, CountedInt& item)
{
    ++CountedInt::extractions;
    return in >> item.value;
}

TEST(StreamEnumerator, TriesNoExtractionOnALineThatTheLastItemUsedUp)
{
    struct Row {
        const char* bytes;
        int items;
        int extractions; // one per item, plus one per line that does not end at an item
    };
    const std::array rows{
        Row{"1\n2\r\n\n3", 3, 3},
        Row{"1 2\n3 4\n", 4, 4},
        Row{"1 \n2\t\n", 2, 4},
        Row{"1 x\n2\n", 2, 3},
        // A line of a lone carriage return is empty: skipped, not tried.
        Row{"1\r\n\r\n2\r\n", 2, 2},
        // So is a last line of a lone carriage return, with no line feed after it.
        Row{"1\n\r", 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes);
        std::istringstream in(row.bytes);
        enumproc::StreamEnumerator<CountedInt> enor(in);
        CountedInt::extractions = 0;
        EXPECT_EQ(walk(enor).size(), static_cast<std::size_t>(row.items));
        EXPECT_EQ(CountedInt::extractions, row.extractions);
    }
}

// Standard input as a program reads it: std::cin, here redirected to a string.
class StandardInput : public ::testing::Test {
protected:
    void feed(const std::string& bytes)
    {
        _buf.str(bytes);
        _saved = std::cin.rdbuf(&_buf);
        std::cin.clear();
    }
    void TearDown() override
    {
        if (_saved != nullptr) {
            std::cin.rdbuf(_saved);
        }
        std::cin.clear();
    }

private:
    std::stringbuf _buf;
    std::streambuf* _saved{nullptr};
};

TEST_F(StandardInput, IsEnumeratedLikeADataFile)
{
    feed("\xEF\xBB\xBF"
         "10 20\r\n\r\nx 1\n-3\n");
    Enor enor(std::cin);
    EXPECT_EQ(walk(enor), (std::vector<int>{10, 20, -3}));
    EXPECT_TRUE(std::cin.eof());
}

// std::cin synchronised with C's stdio (the default) reads through stdin, and takes a failed
// read for the end of the input; the enumerator asks stdin's error indicator instead, so a
// directory on standard input is a READ_ERROR, not empty input. In a child process whose
// standard input is a directory; it reports by its exit status.
template <typename Item>
int readADirectoryOnStandardInput()
{
    const int dir = open(".", O_RDONLY | O_DIRECTORY);
    if (dir == -1 || dup2(dir, STDIN_FILENO) == -1) {
        return 3;
    }
    std::clearerr(stdin);
    try {
        enumproc::StreamEnumerator<Item> enor(std::cin);
        (void)walk(enor);
    } catch (enumproc::DataFileErrors::Exceptions e) {
        return e == enumproc::DataFileErrors::READ_ERROR ? 0 : 1;
    }
    return 2;
}

struct DirectoryCase {
    const char* label;
    int (*child)();
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class DirectoryOnStandardInput : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(DirectoryOnStandardInput, IsAReadErrorThroughCsStdinToo)
{
    const std::optional<int> status = enumproc::testing::exitStatusInChild(GetParam().child);
    ASSERT_TRUE(status.has_value()) << "the child did not exit by itself";
    EXPECT_EQ(*status, 0) << "1 another error, 2 no error (empty input), 3 no setup";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DirectoryOnStandardInput,
    ::testing::Values(DirectoryCase{"parsedInt", readADirectoryOnStandardInput<int>},
                      DirectoryCase{"extractedDouble", readADirectoryOnStandardInput<double>}),
    enumproc::testing::ByLabel{});

TEST(StreamEnumerator, IsMovableButNotCopyableAndTakesNoTemporaryStream)
{
    static_assert(std::is_move_constructible_v<Enor>);
    static_assert(!std::is_copy_constructible_v<Enor>);
    static_assert(!std::is_constructible_v<Enor, std::istringstream>);
    static_assert(!std::is_constructible_v<Enor, std::istringstream&&>);
    static_assert(std::is_constructible_v<Enor, std::istringstream&>);
    static_assert(!std::is_convertible_v<std::istream&, Enor>, "the constructor is explicit");
    std::istringstream in("5 6\n7\n");
    Enor original(in);
    original.first();
    Enor moved(std::move(original));
    EXPECT_EQ(moved.current(), 5);
    moved.next();
    EXPECT_EQ(moved.current(), 6);
    moved.next();
    EXPECT_EQ(moved.current(), 7);
}

// One error type for every reading enumerator and every Item.
static_assert(std::is_same_v<Enor::Exceptions, enumproc::SeqInFileEnumerator<int>::Exceptions>);
static_assert(
    std::is_same_v<Enor::Exceptions, enumproc::StreamEnumerator<std::string>::Exceptions>);
static_assert(std::is_same_v<Enor::Exceptions, enumproc::DataFileErrors::Exceptions>);
// OPEN_ERROR keeps the value 0 it has always had; a catch tells READ_ERROR from it by value.
static_assert(Enor::OPEN_ERROR == 0 && Enor::READ_ERROR != Enor::OPEN_ERROR);

TEST(StreamEnumerator, OneCatchServesTheFileAndTheStreamEnumerators)
{
    const TempDir dir;
    const std::string missing = (dir.path() / "absent.txt").string();
    const std::array<std::function<void()>, 2> failures{
        [&] { const enumproc::SeqInFileEnumerator<int> enor(missing); },
        [] {
            FailingBuf buf("");
            std::istream in(&buf);
            enumproc::StreamEnumerator<double> enor(in);
            enor.first();
        },
    };
    std::vector<enumproc::SeqInFileEnumerator<long>::Exceptions> caught;
    for (const auto& fail : failures) {
        try {
            fail();
        } catch (enumproc::SeqInFileEnumerator<long>::Exceptions e) {
            caught.push_back(e);
        }
    }
    EXPECT_EQ(caught,
              (std::vector<enumproc::DataFileErrors::Exceptions>{
                  enumproc::DataFileErrors::OPEN_ERROR, enumproc::DataFileErrors::READ_ERROR}));
}

// The patterns over a stream: a search that stops early and a summation over the rest.
class FirstNegative : public enumproc::LinSearch<int> {
protected:
    [[nodiscard]] bool cond(const int& e) const override { return e < 0; }
};

using enumproc::testing::Sum;

TEST(StreamEnumerator, ALinearSearchStopsOnTheStreamAndASummationTakesTheRest)
{
    std::istringstream in("4 7\r\n\n-2 9 x 100\n2147483647 1\n");
    Enor enor(in);
    FirstNegative search;
    search.addEnumerator(&enor);
    search.run();
    ASSERT_TRUE(search.found());
    EXPECT_EQ(search.elem(), -2);
    // The search's run() ends with next() after -2, so the enumerator stands on 9; a
    // summation's run() calls first(), which goes on from the next line.
    Sum sum;
    sum.addEnumerator(&enor);
    sum.run();
    EXPECT_EQ(sum.result(), 2147483648LL);
}

TEST(StreamEnumerator, ASummationOverAWholeStreamAddsEveryItem)
{
    std::istringstream in("1 2 3\n\n-10 x 99\n40");
    Enor enor(in);
    Sum sum;
    sum.addEnumerator(&enor);
    sum.run();
    EXPECT_EQ(sum.result(), 36);
    FirstNegative search;
    search.addEnumerator(&enor);
    search.run();
    EXPECT_FALSE(search.found());
}

} // namespace
