// DataFileReader: the integer parser alone, on a table of tokens; the integers parsed from
// the characters against operator>>'s extraction, on hostile bytes cut at every refill size;
// and the format whatever the program's global locale.
#include "child.hpp"
#include "enumproc/datafilereader.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "enumproc/streamenumerator.hpp"
#include "format_cases.hpp"
#include "label.hpp"
#include "reading_paths.hpp"
#include "tempdir.hpp"
#include "walk.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <istream>
#include <limits>
#include <locale>
#include <new>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using enumproc::testing::difference;
using enumproc::testing::readAll;
using enumproc::testing::ReadingPath;
using enumproc::testing::TempDir;
using enumproc::testing::walk;

using enumproc::detail::parseInteger;
using enumproc::detail::Token;

// One token of the parser over a byte range: the text, where parsing starts, and what it
// finds (the token, where it stops, the int it read).
struct TokenCase {
    const char* label;
    std::string text;
    std::size_t pos;
    Token token;
    std::size_t next;
    int item;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class ParseInteger : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ParseInteger, FindsTheTokenWhereOperatorExtractionWould)
{
    const TokenCase& c = GetParam();
    const auto parsed = parseInteger<int>(c.text, c.pos);
    EXPECT_EQ(parsed.token, c.token);
    EXPECT_EQ(parsed.next, c.next);
    if (c.token == Token::ITEM) {
        EXPECT_EQ(parsed.item, c.item);
    }
}

const TokenCase tokenCases[] = {
    {"emptyTextIsBlank", "", 0, Token::BLANK, 0, 0},
    {"everyClassicSpaceIsBlank", " \t\n\v\f\r", 0, Token::BLANK, 6, 0},
    {"positionPastTheEndIsBlank", "12", 5, Token::BLANK, 5, 0},
    {"skipsWhiteSpaceBeforeTheItem", " \n 42 7", 0, Token::ITEM, 5, 42},
    {"startsAtThePosition", "42 7", 2, Token::ITEM, 4, 7},
    {"minus", "-17", 0, Token::ITEM, 3, -17},
    {"plus", "+5", 0, Token::ITEM, 2, 5},
    {"minusZero", "-0", 0, Token::ITEM, 2, 0},
    {"digitsEndWithinTheFirstEightBytes", "1x345678", 0, Token::ITEM, 1, 1},
    {"sevenDigitsAndASpace", "1234567 ", 0, Token::ITEM, 7, 1234567},
    {"eightDigitsGoOnPastTheGroup", "12345678", 0, Token::ITEM, 8, 12345678},
    {"leadingZerosPastTwentyDigits", "000000000000000000000042", 0, Token::ITEM, 24, 42},
    {"signStartsTheNextItem", "5-3", 0, Token::ITEM, 1, 5},
    {"largest", "2147483647", 0, Token::ITEM, 10, 2147483647},
    {"smallest", "-2147483648", 0, Token::ITEM, 11, -2147483647 - 1},
    {"onePastTheLargestFails", "2147483648", 0, Token::FAILED, 10, 0},
    {"onePastTheSmallestFails", "-2147483649", 0, Token::FAILED, 11, 0},
    {"beyondSixtyFourBitsFails", std::string(30, '9') + " 1", 0, Token::FAILED, 30, 0},
    {"signAloneFails", "-", 0, Token::FAILED, 1, 0},
    {"signBeforeASpaceFails", "+ 1", 0, Token::FAILED, 1, 0},
    {"twoSignsFail", "--5", 0, Token::FAILED, 1, 0},
    {"textFails", "x1", 0, Token::FAILED, 0, 0},
    {"noBreakSpaceIsText", std::string{'\xA0', '1'}, 0, Token::FAILED, 0, 0},
    {"nulIsText", std::string{'\0', '1'}, 0, Token::FAILED, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, ParseInteger, ::testing::ValuesIn(tokenCases),
                         enumproc::testing::ByLabel{});

// The range is all the parser reads: digits beyond its end are not the number's, although
// the bytes are there (the eight-byte test is taken only where eight bytes are in range).
TEST(ParseIntegerRange, EndsTheNumberAtTheEndOfTheRange)
{
    const std::string bytes = "1234567890";
    const auto parsed = parseInteger<int>(std::string_view(bytes).substr(0, 5), 0);
    EXPECT_EQ(parsed.token, Token::ITEM);
    EXPECT_EQ(parsed.next, 5U);
    EXPECT_EQ(parsed.item, 12345);
}

// An unsigned Item takes a minus as strtoul does: the magnitude negated modulo 2^N, the
// magnitude being at most the Item's largest value.
TEST(ParseIntegerRange, NegatesAnUnsignedItemModuloItsRange)
{
    EXPECT_EQ(parseInteger<unsigned>("-1", 0).item, 4294967295U);
    EXPECT_EQ(parseInteger<unsigned short>("-65535", 0).item, 1U);
    EXPECT_EQ(parseInteger<unsigned short>("-65536", 0).token, Token::FAILED);
    EXPECT_EQ(parseInteger<unsigned long long>("18446744073709551615", 0).item,
              18446744073709551615ULL);
    EXPECT_EQ(parseInteger<unsigned long long>("18446744073709551616", 0).token, Token::FAILED);
}

// Every integer type's limits, one past them and far beyond, with signs, leading zeros and
// text glued on.
std::vector<std::string> boundaryNumbers()
{
    std::vector<std::string> numbers;
    const auto limits = [&numbers](auto zero) {
        using T = decltype(zero);
        const std::string min = std::to_string(std::numeric_limits<T>::min());
        const std::string max = std::to_string(std::numeric_limits<T>::max());
        numbers.insert(numbers.end(), {min, max, "+" + max, "000" + max, "-000" + max.substr(1)});
    };
    limits(short{});
    limits(static_cast<unsigned short>(0));
    limits(0);
    limits(0U);
    limits(0L);
    limits(0UL);
    limits(0LL);
    limits(0ULL);
    numbers.insert(numbers.end(),
                   {"-32769", "32768", "65536", "-65535", "-65536", "-2147483649", "2147483648",
                    "4294967296", "-4294967295", "-4294967296", "-9223372036854775809",
                    "9223372036854775808", "18446744073709551616", "-18446744073709551615",
                    "-18446744073709551616", "99999999999999999999999999",
                    "184467440737095516150"});
    return numbers;
}

// The hostile pieces that inputs are made of: numbers, signs alone, doubled and glued, text
// glued to numbers, every classic white space and the ones that are not (0x85, 0xA0), CR
// inside lines, NUL, other non-ASCII bytes, whole and partial byte-order marks.
std::vector<std::string> hostilePieces()
{
    std::vector<std::string> pieces = boundaryNumbers();
    pieces.insert(pieces.end(),
                  {"0",    "7",    "-0",       "+0",   "007",          "-007",
                   "+",    "-",    "--5",      "+-3",  "-+3",          "++1",
                   "5-3",  "5+3",  "x",        "12x",  "3.5",          "1,234",
                   "0x10", "1e5",  " ",        "  ",   "\t",           "\v",
                   "\f",   "\r",   "\r\n",     "\n",   "\n\n",         std::string(1, '\0'),
                   "\x85", "\xA0", "\xC3\xA1", "\xFF", "\xEF\xBB\xBF", "\xEF\xBB",
                   "\xEF"});
    return pieces;
}

struct HostileBytes {
    std::string label;
    std::string bytes;
};

// The format table's inputs, each piece alone and on lines of its own, and reproducible
// random runs of pieces (some without a final line feed).
std::vector<HostileBytes> hostileInputs()
{
    std::vector<HostileBytes> inputs;
    for (const auto& c : enumproc::testing::formatCases) {
        inputs.push_back({c.label, c.bytes});
    }
    const std::vector<std::string> pieces = hostilePieces();
    std::string allOnLines;
    std::string allOnOneLine;
    for (const std::string& piece : pieces) {
        allOnLines += piece + "\n";
        allOnOneLine += piece + " ";
        std::string bytes = piece;
        bytes.append(" 1\n").append(piece);
        inputs.push_back({"piece " + piece, bytes});
    }
    inputs.push_back({"every piece on a line of its own", allOnLines});
    inputs.push_back({"every piece on one line", allOnOneLine});
    std::mt19937 engine(18U);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> count(1, 16);
    for (int n = 0; n < 150; ++n) {
        std::string bytes;
        for (int k = count(engine); k > 0; --k) {
            bytes += pieces[pick(engine)];
        }
        inputs.push_back({"random run " + std::to_string(n), bytes});
    }
    return inputs;
}

// The parsed items, line by line and refill by refill, against operator>>: every integer type
// that next_item parses, on every hostile input cut into refills of every size from one byte
// to the whole input, ending at the end and in a read error.
template <typename Item>
class ParsedAgainstExtracted : public ::testing::Test {
};

using ParsedItems = ::testing::Types<short, unsigned short, int, unsigned, long, unsigned long,
                                     long long, unsigned long long>;
TYPED_TEST_SUITE(ParsedAgainstExtracted, ParsedItems);

TYPED_TEST(ParsedAgainstExtracted, GiveTheSameItemsLinesAndErrorsAtEveryRefillSize)
{
    static_assert(enumproc::detail::ParsedInteger<TypeParam>);
    for (const HostileBytes& input : hostileInputs()) {
        for (std::size_t chunk = 1; chunk <= input.bytes.size() + 1; ++chunk) {
            for (const bool failAtEnd : {false, true}) {
                const auto extracted =
                    readAll<TypeParam>(input.bytes, chunk, failAtEnd, ReadingPath::EXTRACTED);
                const auto shared =
                    readAll<TypeParam>(input.bytes, chunk, failAtEnd, ReadingPath::PARSED_SHARED);
                const auto owned =
                    readAll<TypeParam>(input.bytes, chunk, failAtEnd, ReadingPath::PARSED_OWNED);
                const std::string where = input.label + ", refills of " + std::to_string(chunk) +
                                          " bytes" + (failAtEnd ? ", then a read error" : "");
                ASSERT_EQ(difference(shared, extracted), "") << "line by line: " << where;
                ASSERT_EQ(difference(owned, extracted), "") << "refill by refill: " << where;
            }
        }
    }
}

// Every byte value right after numbers of one to twenty digits (so at every place of an
// eight-byte group, and past it), and before them: which bytes end a number, which start
// one, and which are white space, against operator>>. One long input, so a few refill sizes.
TYPED_TEST(ParsedAgainstExtracted, GiveTheSameItemsForEveryByteAroundNumbersOfEveryLength)
{
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        for (std::size_t length = 1; length <= 20; ++length) {
            const std::string number = std::string(length - 1, '1') + "9";
            bytes.append(number).append(1, c).append("5 6\n");
            bytes.append(1, c).append(number).append(" 7\n");
        }
    }
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{9},
                                    std::size_t{4096}, bytes.size()}) {
        const auto extracted = readAll<TypeParam>(bytes, chunk, false, ReadingPath::EXTRACTED);
        const auto shared = readAll<TypeParam>(bytes, chunk, false, ReadingPath::PARSED_SHARED);
        const auto owned = readAll<TypeParam>(bytes, chunk, false, ReadingPath::PARSED_OWNED);
        EXPECT_EQ(difference(shared, extracted), "")
            << "line by line, refills of " << chunk << " bytes";
        EXPECT_EQ(difference(owned, extracted), "")
            << "refill by refill, refills of " << chunk << " bytes";
    }
}

// A stream buffer with no get area, as an unbuffered device has: in_avail() reports nothing
// available, and each byte comes by its own underflow() and uflow(). Read a refill at a time,
// the reader must still take at least one byte per read. Should it ask for none, it would read
// forever: past a bound on the reads the buffer fails instead, which ends the walk in
// READ_ERROR.
class NothingAvailableBuf : public std::streambuf {
public:
    explicit NothingAvailableBuf(std::string bytes) : _bytes(std::move(bytes)) {}

protected:
    int_type underflow() override
    {
        if (++_reads > 4 * _bytes.size() + 16) {
            throw std::runtime_error("the reader makes no progress");
        }
        return _next == _bytes.size() ? traits_type::eof()
                                      : traits_type::to_int_type(_bytes[_next]);
    }
    int_type uflow() override
    {
        const int_type c = underflow();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            ++_next;
        }
        return c;
    }

private:
    std::string _bytes;
    std::size_t _next{0};
    std::size_t _reads{0};
};

TEST(DataFileReader, ReadARefillAtATimeABufferThatReportsNothingAvailableYieldsEveryItem)
{
    for (const auto& c : enumproc::testing::formatCases) {
        SCOPED_TRACE(c.label);
        NothingAvailableBuf buf(c.bytes);
        std::istream in(&buf);
        ASSERT_EQ(in.rdbuf()->in_avail(), 0);
        const auto r = readAll<int>(in, ReadingPath::PARSED_OWNED);
        EXPECT_EQ(r.items, c.expected);
        EXPECT_FALSE(r.readError);
    }
}

// The Items whose operator>> reads something other than a number keep it.
TEST(DataFileReader, ParsesOnlyTheIntegerTypesThatOperatorExtractionReadsAsNumbers)
{
    static_assert(!enumproc::detail::ParsedInteger<bool>);
    static_assert(!enumproc::detail::ParsedInteger<char>);
    static_assert(!enumproc::detail::ParsedInteger<signed char>);
    static_assert(!enumproc::detail::ParsedInteger<unsigned char>);
    static_assert(!enumproc::detail::ParsedInteger<double>);
    static_assert(!enumproc::detail::ParsedInteger<std::string>);
    std::istringstream in("1 0 2\nab\n");
    enumproc::StreamEnumerator<bool> bools(in);
    EXPECT_EQ(walk(bools), (std::vector<bool>{true, false}));
    std::istringstream again("1 0 2\nab\n");
    enumproc::StreamEnumerator<char> chars(again);
    EXPECT_EQ(walk(chars), (std::vector<char>{'1', '0', '2', 'a', 'b'}));
}

// Number punctuation as a localised program installs it, made here so that no installed
// locale is needed: groups of three digits, with the separator and decimal point given.
class Punctuation : public std::numpunct<char> {
public:
    Punctuation(char thousands, char decimal) : _thousands(thousands), _decimal(decimal) {}

protected:
    [[nodiscard]] char do_thousands_sep() const override { return _thousands; }
    [[nodiscard]] char do_decimal_point() const override { return _decimal; }
    [[nodiscard]] std::string do_grouping() const override { return "\3"; }

private:
    char _thousands;
    char _decimal;
};

struct LocaleCase {
    const char* label;
    char thousands;
    char decimal;
    std::string bytes;
    std::vector<int> ints;       // the items as int
    std::vector<double> doubles; // the items as double
};

// Installs the row's punctuation as the global locale for the test, and puts the locale
// before it back afterwards. Every stream made in the test takes it as its own.
class UnderAGlobalLocale : public ::testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override
    {
        const LocaleCase& c = GetParam();
        _before = std::locale::global(
            std::locale(std::locale::classic(), new Punctuation(c.thousands, c.decimal)));
    }
    void TearDown() override { std::locale::global(_before); }

private:
    std::locale _before;
};

TEST_P(UnderAGlobalLocale, TheFileEnumeratorReadsTheClassicFormat)
{
    const LocaleCase& c = GetParam();
    const TempDir dir;
    const std::string path = dir.write("data.txt", c.bytes).string();
    enumproc::SeqInFileEnumerator<int> ints(path);
    EXPECT_EQ(walk(ints), c.ints);
    enumproc::SeqInFileEnumerator<double> doubles(path);
    EXPECT_EQ(walk(doubles), c.doubles);
}

TEST_P(UnderAGlobalLocale, TheStreamEnumeratorReadsTheClassicFormat)
{
    const LocaleCase& c = GetParam();
    std::istringstream forInts(c.bytes);
    enumproc::StreamEnumerator<int> ints(forInts);
    EXPECT_EQ(walk(ints), c.ints);
    std::istringstream forDoubles(c.bytes);
    enumproc::StreamEnumerator<double> doubles(forDoubles);
    EXPECT_EQ(walk(doubles), c.doubles);
}

// Under the classic locale a comma inside a number ends it (and so does a point, for an int),
// and the next token fails and drops the rest of its line. Grouped, "1,234" would be one number.
const LocaleCase localeCases[] = {
    {"commaGroupsThousands", ',', '.', "1,234 5\n7\n", {1, 7}, {1, 7}},
    {"commaGroupsThousandsOfADecimal", ',', '.', "1,234.5 6\n7.25\n", {1, 7}, {1, 7.25}},
    {"pointGroupsThousands", '.', ',', "1.000 2\n3\n", {1, 3}, {1, 2, 3}},
    {"commaIsTheDecimalPoint", '.', ',', "3,5 2\n3.5 4\n", {3, 3}, {3, 3.5, 4}},
};

INSTANTIATE_TEST_SUITE_P(Table, UnderAGlobalLocale, ::testing::ValuesIn(localeCases),
                         enumproc::testing::ByLabel{});

// Running out of memory while a line is read is std::bad_alloc on every path, never a
// READ_ERROR on some and bad_alloc on others: in a child process whose address space is
// capped, an endless line (/dev/zero) read by the file enumerator (a refill at a time for the
// integers) and by the stream enumerator (a line at a time) for each kind of Item. The child
// reports by its exit status. ASan and other sanitizers reserve more address space than any
// cap leaves.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool capsAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                         \
    __has_feature(memory_sanitizer)
constexpr bool capsAddressSpace = false;
#else
constexpr bool capsAddressSpace = true;
#endif
#else
constexpr bool capsAddressSpace = true;
#endif

// The child's exit statuses.
enum Outcome { OUT_OF_MEMORY = 10, READ_FAILED = 11, OTHER_ERROR = 12, NO_ERROR = 13 };

template <typename Enumerator>
int readEndlessLineUnderACap()
{
    // What the process uses now, and room for a few hundred megabytes more.
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    const rlim_t cap = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{256} << 20U);
    const rlimit limit{cap, cap};
    if (setrlimit(RLIMIT_AS, &limit) != 0) {
        return OTHER_ERROR;
    }
    try {
        if constexpr (std::is_constructible_v<Enumerator, std::istream&>) {
            std::ifstream zeros("/dev/zero");
            Enumerator enor(zeros);
            enor.first();
        } else {
            Enumerator enor("/dev/zero");
            enor.first();
        }
    } catch (const std::bad_alloc&) {
        return OUT_OF_MEMORY;
    } catch (enumproc::DataFileErrors::Exceptions) {
        return READ_FAILED;
    } catch (...) {
        return OTHER_ERROR;
    }
    return NO_ERROR;
}

struct EndlessLineCase {
    const char* label;
    int (*child)();
};

class EndlessLine : public ::testing::TestWithParam<EndlessLineCase> {};

TEST_P(EndlessLine, RunsOutOfMemoryAsBadAllocForEveryItem)
{
    if (!capsAddressSpace) {
        GTEST_SKIP() << "a sanitizer's shadow memory does not fit under an address-space cap";
    }
    const std::optional<int> status = enumproc::testing::exitStatusInChild(GetParam().child);
    ASSERT_TRUE(status.has_value()) << "the child did not exit by itself";
    EXPECT_EQ(*status, OUT_OF_MEMORY) << "10 bad_alloc, 11 READ_ERROR, 12 another error, 13 none";
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndlessLine,
    ::testing::Values(
        EndlessLineCase{"fileOfInt", readEndlessLineUnderACap<enumproc::SeqInFileEnumerator<int>>},
        EndlessLineCase{"fileOfDouble",
                        readEndlessLineUnderACap<enumproc::SeqInFileEnumerator<double>>},
        EndlessLineCase{"fileOfString",
                        readEndlessLineUnderACap<enumproc::SeqInFileEnumerator<std::string>>},
        EndlessLineCase{"streamOfInt", readEndlessLineUnderACap<enumproc::StreamEnumerator<int>>},
        EndlessLineCase{"streamOfDouble",
                        readEndlessLineUnderACap<enumproc::StreamEnumerator<double>>}),
    enumproc::testing::ByLabel{});

} // namespace
