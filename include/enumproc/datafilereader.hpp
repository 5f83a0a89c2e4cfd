// The data file format, read from any input stream: the one implementation behind every
// enumerator that reads it (SeqInFileEnumerator over a named file, StreamEnumerator over an
// std::istream the caller owns).
#pragma once

#include "enumproc/datafileerrors.hpp"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ios>
#include <iostream>
#include <istream>
#include <limits>
#include <locale>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace enumproc {

// What the reading enumerators need of Item to read it: the standard formatted extraction,
// in >> item, which reads one item from the text of its line.
template <typename Item>
concept Extractable = requires(std::istream& in, Item& item)
{
    in >> item;
};

// The format, as every reader of it takes it:
//  - items are separated by white space; a line may hold any number of them;
//  - a line ends at a line feed, and a carriage return just before it belongs to the line end;
//  - lines with no characters are skipped wherever they stand;
//  - a line contributes its leading run of well-formed items (operator>> of Item): text that
//    is not an Item (or a number out of range) drops itself and the rest of its line; a line
//    with no leading item contributes nothing;
//  - one UTF-8 byte-order mark at the very start of the input is skipped; a partial mark is
//    text of the first line;
//  - it is the same in every locale: items are extracted under the classic locale, whatever
//    the global one (so "1,234" is 1 and then text, never 1234).
// Nothing is ever sought or handed back to the input, so a pipe, a FIFO or input that
// arrives in pieces reads exactly as a regular file with the same bytes.
//
// Errors: READ_ERROR when the input cannot be read (std::cin's failed read too, when it reads
// through C's stdin, which would take it for the end); std::bad_alloc when a line is too long
// for the memory left, whatever the Item and whichever way the input is taken, so that the
// same bytes give the same error on every path.
//
// DataFileReader<Item, Source> is the reader of one enumerator, one of three strategies
// chosen at compile time: for the integer Items (ParsedInteger) the characters are parsed by
// parseInteger from the text that Source gives, a refill at a time (RefillSource, for the
// file the enumerator alone reads) or one line at a time (LineSource, for a stream the
// caller shares, which then stands just past the current line); every other Item is
// extracted with its operator>> from the enumerator's string stream, one line at a time
// (ExtractedItems, whatever Source). The enumerator keeps the input stream (its own file, or
// the caller's) and the string stream and passes both in on every call, so that it stays
// movable; the reader keeps what belongs to the walk. What the enumerators' _ss and
// read_next_not_empty_line() then hold and do is said once, in docs/interface.md
// (SeqInFileEnumerator).
namespace detail {

// The Items that are parsed from the characters: the integer types, whose operator>> reads a
// number. bool (0 or 1 only) and the character types (one character) read otherwise.
template <typename Item>
concept ParsedInteger =
    std::is_integral_v<Item> && !std::is_same_v<Item, bool> && !std::is_same_v<Item, char> &&
    !std::is_same_v<Item, signed char> && !std::is_same_v<Item, unsigned char> &&
    !std::is_same_v<Item, wchar_t> && !std::is_same_v<Item, char8_t> &&
    !std::is_same_v<Item, char16_t> && !std::is_same_v<Item, char32_t>;

// ---- The integer parser: pure functions over a byte range ----------------------------------

// What parseInteger found at a position.
enum class Token {
    ITEM,   // an item
    BLANK,  // only white space up to the end of the text
    FAILED, // a token that is not an item of Item
};

// parseInteger's answer: the token, where it stopped (past the item, past the white space
// at the end, or where a failed token stopped being one) and, for an ITEM, the item.
template <typename Item>
struct ParsedToken {
    Token token;
    std::size_t next;
    Item item;
};

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The white space of the classic locale, which operator>> skips before an item.
constexpr bool isSpace(char c)
{
    // '\t', '\n', '\v', '\f' and '\r' are the five codes from 9 to 13.
    return c == ' ' || static_cast<unsigned char>(c - '\t') < 5U;
}

// Reverses the byte order (std::byteswap is C++23).
constexpr std::uint64_t byteswap(std::uint64_t x)
{
    std::uint64_t r = 0;
    for (int k = 0; k < 8; ++k) {
        r = (r << 8U) | (x & 0xFFU);
        x >>= 8U;
    }
    return r;
}

// NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic): the parser and the refill
// work on the bytes by position, every index checked against the end of the bytes read.

// The count of decimal digits that the eight bytes at text start with (text[0] is one),
// and in value the number they make: all eight bytes tested and the digits combined at
// once (SWAR), with no branch per digit. Always inlined with parseInteger
// (perf.integerParserInlined).
[[gnu::always_inline]] inline std::size_t leadingDigits(const char* text, std::uint64_t& value)
{
    constexpr std::uint64_t ones = 0x0101010101010101U;
    constexpr std::uint64_t high = ones * 0x80U;
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text, sizeof bytes);
    if constexpr (std::endian::native == std::endian::big) {
        bytes = byteswap(bytes);
    }
    // A byte is no digit when its top bit is set, or, below it, it is at least '9' + 1 or
    // below '0': each sum stays inside its byte (at most 0x7F + 0x50).
    const std::uint64_t low7 = bytes & ~high;
    const std::uint64_t noDigit =
        (bytes | (low7 + ones * (0x80U - 0x3AU)) | ~(low7 + ones * (0x80U - 0x30U))) & high;
    const auto count = static_cast<std::size_t>(std::countr_zero(noDigit)) / 8U;
    // The digits moved to the top of the eight bytes, the first one in the highest byte
    // used (the bytes after them shifted out, zeros before them); then the digit pairs,
    // fours and the eight combined, each step one multiplication.
    std::uint64_t v = (bytes << (8U * (8U - count) % 64U)) & (ones * 0x0FU);
    v = (v * (1U + (10U << 8U))) >> 8U;
    v = ((v & 0x00FF00FF00FF00FFU) * (1U + (100U << 16U))) >> 16U;
    v = ((v & 0x0000FFFF0000FFFFU) * (1U + (10000ULL << 32U))) >> 32U;
    value = v;
    return count;
}

// The value of the decimal digits at text[i] (there is one), up to end or the first other
// character, with i moved past them; beyond is set when they make more than 64 bits hold,
// and all of them are taken all the same.
[[gnu::always_inline]] inline std::uint64_t readMagnitude(const char* text, std::size_t& i,
                                                          std::size_t end, bool& beyond)
{
    // Below this, ten times the magnitude plus a digit still fits in 64 bits.
    constexpr std::uint64_t unchecked = 1'000'000'000'000'000'000U;
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t magnitude = 0;
    if (end - i >= sizeof(std::uint64_t)) {
        // The common number of up to seven digits, taken eight bytes at a time.
        const std::size_t digits = leadingDigits(text + i, magnitude);
        i += digits;
        if (digits < sizeof(std::uint64_t)) {
            return magnitude; // the number ends within the eight bytes: no digit loop
        }
    }
    for (; i < end && isDigit(text[i]); ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        if (magnitude >= unchecked && magnitude > (most - digit) / 10U) {
            beyond = true;
        } else {
            magnitude = magnitude * 10U + digit;
        }
    }
    return magnitude;
}

// The token of text that starts at pos, after white space (a pos at or past the end is the
// end), parsed as operator>> of the integer types extracts it under the classic locale,
// measured: an optional sign ('+' or '-') directly followed by at least one decimal digit,
// then every digit up to the first character that is none (which may start the next item, so
// "5-3" is 5 and then -3); any number of leading zeros; a value outside Item's range fails
// the token, however many digits it has. An unsigned Item takes a '-' too, and is then the
// magnitude negated modulo 2^N, as strtoul does, the magnitude being at most Item's maximum.
// Line feeds are white space like any other: text may hold one line or many.
// Always inlined into the reader's loop (perf.integerParserInlined).
template <ParsedInteger Item>
[[gnu::always_inline]] inline ParsedToken<Item> parseInteger(std::string_view text, std::size_t pos)
{
    using Limits = std::numeric_limits<Item>;
    const char* const data = text.data();
    const std::size_t end = text.size();
    std::size_t i = pos;
    while (i < end && isSpace(data[i])) {
        ++i;
    }
    if (i >= end) {
        return {Token::BLANK, i, Item{}};
    }
    const bool negative = data[i] == '-';
    if (negative || data[i] == '+') {
        ++i;
    }
    if (i == end || !isDigit(data[i])) {
        return {Token::FAILED, i, Item{}};
    }
    bool beyond = false;
    const std::uint64_t magnitude = readMagnitude(data, i, end, beyond);
    // The largest magnitude that Item takes with this sign.
    const std::uint64_t limit =
        negative && Limits::is_signed
            ? std::uint64_t{static_cast<std::make_unsigned_t<Item>>(Limits::max())} + 1U
            : std::uint64_t{Limits::max()};
    if (beyond || magnitude > limit) {
        return {Token::FAILED, i, Item{}};
    }
    if constexpr (Limits::is_signed) {
        // -(magnitude - 1) - 1 keeps the smallest value in range on the way.
        return {Token::ITEM, i,
                negative ? static_cast<Item>(-static_cast<std::int64_t>(magnitude - 1U) - 1)
                         : static_cast<Item>(magnitude)};
    } else {
        const auto value = static_cast<Item>(magnitude);
        return {Token::ITEM, i, negative ? static_cast<Item>(Item{0} - value) : value};
    }
}

// ---- The two line sources of the parsed items ----------------------------------------------

// A refill at a time, for an input that nobody else reads (the file SeqInFileEnumerator
// opened): what one read of the stream buffer gives, never waiting for more. text() holds
// whole lines, parsed as one text, so that a line costs nothing of its own; only a token
// that fails looks for its line's end. The end of the input is the stream's eofbit, set here
// when the buffer reports it; nothing is read after it.
class RefillSource {
public:
    // Whole lines up to where the parser has got (position()), each up to its line feed, the
    // last one possibly ended by the end of the input.
    [[nodiscard]] std::string_view text() const { return {_buffer.data(), _limit}; }
    [[nodiscard]] std::size_t position() const { return _next; }
    void moveTo(std::size_t next) { _next = next; }

    // Past the line feed that ends the line at from (or to the end of the whole lines).
    void dropRestOfLine(std::size_t from)
    {
        const void* const lf = std::memchr(_buffer.data() + from, '\n', _limit - from);
        _next = lf == nullptr
                    ? _limit
                    : static_cast<std::size_t>(static_cast<const char*>(lf) - _buffer.data()) + 1;
    }

    // Drops the rest of the current line and the empty lines after it (a line feed alone, or
    // after a carriage return, or a carriage return that ends the input), reading more as it
    // needs: returns true standing on the next line that has any characters, false when
    // nothing of the input is left.
    bool nextLine(std::istream& in)
    {
        dropRestOfLine(_next);
        for (;;) {
            const std::string_view rest = text().substr(_next);
            if (rest.starts_with('\n')) {
                ++_next;
            } else if (rest.starts_with("\r\n")) {
                _next += 2;
            } else if (rest == "\r") {
                // Whole lines end in a line feed: a text that does not is the input's end.
                _next = _limit;
            } else if (!rest.empty()) {
                return true;
            } else if (!readMore(in)) {
                return false;
            }
        }
    }

    // Once the whole lines are parsed: keeps the start of a line that is not whole yet and
    // reads until a line feed or the end of in completes it, so that _limit is again the end
    // of whole lines. Each byte is searched for the line feed once, however many refills a
    // long line takes. Skips the byte-order mark at the start of the input (the first read,
    // the one that finds no buffer yet). Returns false when nothing is left to parse; throws
    // READ_ERROR when a read fails, std::bad_alloc when the line outgrows the memory left.
    bool readMore(std::istream& in)
    {
        if (!in.good()) {
            return false;
        }
        const bool atStart = _buffer.empty();
        std::memmove(_buffer.data(), _buffer.data() + _limit, _filled - _limit);
        _filled -= _limit;
        std::size_t searched = _filled;
        _next = 0;
        _limit = 0;
        for (;;) {
            if (_buffer.size() - _filled < refillSize) {
                _buffer.resize(std::max(2 * _buffer.size(), _filled + refillSize));
            }
            refill(in);
            if (!in.good()) {
                _limit = _filled;
                break;
            }
            const std::size_t lf =
                std::string_view(_buffer.data() + searched, _filled - searched).rfind('\n');
            if (lf != std::string_view::npos) {
                _limit = searched + lf + 1;
                break;
            }
            searched = _filled;
        }
        constexpr std::string_view mark = "\xEF\xBB\xBF";
        if (atStart && text().starts_with(mark)) {
            _next = mark.size();
        }
        return _next < _limit;
    }

private:
    // The room kept for one refill: a file buffer hands out its own buffer's bytes (8 KiB in
    // libstdc++) at a time.
    static constexpr std::size_t refillSize = std::size_t{1} << 13;

    // Appends to _buffer what one read of in's stream buffer gives (what it holds, or else
    // one read of its source), or sets in's eofbit at the end. A stream buffer that fails by
    // throwing, as a file buffer does on an I/O error, is a READ_ERROR, as it is for getline.
    void refill(std::istream& in)
    {
        std::streambuf* const buf = in.rdbuf();
        try {
            if (buf == nullptr || std::streambuf::traits_type::eq_int_type(
                                      buf->sgetc(), std::streambuf::traits_type::eof())) {
                in.setstate(std::ios_base::eofbit);
                return;
            }
            // At least one byte: a buffer that keeps no get area reports none available.
            const auto room = static_cast<std::streamsize>(_buffer.size() - _filled);
            const std::streamsize want =
                std::min(std::max(buf->in_avail(), std::streamsize{1}), room);
            const std::streamsize got = buf->sgetn(_buffer.data() + _filled, want);
            _filled += static_cast<std::size_t>(got);
        } catch (const std::bad_alloc&) {
            throw; // out of memory, as on every reading path
        } catch (...) {
            throw DataFileErrors::READ_ERROR;
        }
    }

    // The bytes read from the input: [0, _limit) holds whole lines, and [_limit, _filled) the
    // start of a line still being read. Empty until the first read.
    std::string _buffer;
    std::size_t _limit{0};
    std::size_t _filled{0};
    // Where parsing goes on, in [0, _limit].
    std::size_t _next{0};
};

// NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic)

// One line at a time, with std::getline, so that a stream others read too stands just past
// the line: the lines of LineSource and of ExtractedItems.
class LineReader {
public:
    // Reads the next line of in that has any characters into line(), past the line feed, the
    // carriage return before it and (first line only) the byte-order mark, and returns true;
    // returns false at the end of in. Throws READ_ERROR when the read fails for any reason
    // other than the end of in.
    bool readLine(std::istream& in)
    {
        do {
            std::getline(in, _line);
            if (in.bad() || (in.fail() && cStdinFailed(in))) {
                throwReadFailure(in);
            }
            if (in.fail()) {
                return false;
            }
            if (_firstLine) {
                _firstLine = false;
                dropByteOrderMark(_line);
            }
            if (!_line.empty() && _line.back() == '\r') {
                _line.pop_back();
            }
        } while (_line.empty());
        return true;
    }

    // The line read last. A member rather than a local so that its buffer is allocated once
    // and reused.
    [[nodiscard]] std::string& line() { return _line; }
    [[nodiscard]] const std::string& line() const { return _line; }

private:
    // Whether in is std::cin reading through C's stdin (synchronised with stdio, the default)
    // and stdin's error indicator is set. Through stdin, libstdc++'s std::cin takes a failed
    // read (a directory on standard input, an I/O error) for the end of the input: only
    // ferror tells the two apart.
    static bool cStdinFailed(const std::istream& in)
    {
        return in.rdbuf() == std::cin.rdbuf() && std::ferror(stdin) != 0;
    }

    // Throws what made a read of in fail: std::bad_alloc when the line outgrew the memory
    // left, READ_ERROR otherwise. std::getline turns both into badbit, so they are told apart
    // here, at no cost to the reads that succeed. When growing the line fails, the line keeps
    // its buffer and the bytes it could not take stay in in's buffer; getline asked for at
    // most twice the one and all of the other, and a line that ran out of memory is one for
    // which that much cannot be had now either. errno stays what the failed read set, for the
    // caller's message (in_avail() may ask the file descriptor, and fail on one that is no
    // regular file).
    [[noreturn]] void throwReadFailure(std::istream& in) const
    {
        const int reason = errno;
        std::streambuf* const buf = in.rdbuf();
        const std::streamsize waiting =
            buf == nullptr ? 0 : std::max(buf->in_avail(), std::streamsize{0});
        std::string probe;
        probe.reserve(2 * _line.capacity() + static_cast<std::size_t>(waiting) + 1);
        errno = reason;
        throw DataFileErrors::READ_ERROR;
    }

    // Drops the three bytes EF BB BF from the start of the first line. The mark is looked for
    // in a line already read, so that nothing is handed back to the stream: a pipe cannot
    // take back bytes that have left its buffer.
    static void dropByteOrderMark(std::string& line)
    {
        constexpr std::string_view mark = "\xEF\xBB\xBF";
        if (line.starts_with(mark)) {
            line.erase(0, mark.size());
        }
    }

    std::string _line;
    // Until a first line is read: the walk's place, since only that line can start with the
    // mark.
    bool _firstLine{true};
};

// One line at a time, for a stream the caller shares (StreamEnumerator's): text() is the
// current line, without its line end.
class LineSource {
public:
    [[nodiscard]] std::string_view text() const { return _lines.line(); }
    [[nodiscard]] std::size_t position() const { return _next; }
    void moveTo(std::size_t next) { _next = next; }

    // A token that fails drops the rest of its line, which is all of text().
    void dropRestOfLine(std::size_t /*from*/) { _next = _lines.line().size(); }

    // Makes the next line of in that has any characters the current line; returns false at
    // the end of in, with nothing left of the current line. Throws READ_ERROR as
    // LineReader::readLine does.
    bool readMore(std::istream& in)
    {
        if (_lines.readLine(in)) {
            _next = 0;
            return true;
        }
        _next = _lines.line().size();
        return false;
    }
    bool nextLine(std::istream& in) { return readMore(in); }

private:
    LineReader _lines;
    // Where parsing goes on in the current line.
    std::size_t _next{0};
};

// ---- The three strategies ------------------------------------------------------------------

// What the format dropped and what it read, since the reader was made or resetCounts(): the
// lines that held a character other than white space that no item was read from (each once,
// however much of it was dropped), and the items. The byte-order mark and a CR before the line
// feed are no text; what a second first() skips of the current line is not counted. Counted
// where an item is read or a token fails, which a walk does anyway: a walk that never asks
// pays an addition per item (docs/performance.md).
class ReadCounts {
public:
    [[nodiscard]] std::uint64_t droppedLines() const { return _droppedLines; }
    [[nodiscard]] std::uint64_t itemsRead() const { return _itemsRead; }
    void resetCounts()
    {
        _droppedLines = 0;
        _itemsRead = 0;
    }

protected:
    // Counted by the strategies as they read.
    std::uint64_t _droppedLines{0};
    std::uint64_t _itemsRead{0};
};

// The integer Items, parsed by parseInteger from the text that Source gives (RefillSource or
// LineSource). The string stream is not used: the items never pass through one.
template <typename Item, typename Source>
class ParsedItems : public ReadCounts {
public:
    explicit ParsedItems(const std::stringstream& /*unused*/) {}

    // Makes the next line that has any characters the current line (Source::nextLine);
    // returns false when nothing further can be read.
    bool nextLine(std::istream& in, const std::stringstream& /*unused*/)
    {
        return _source.nextLine(in);
    }

    // Moves to the next item, into item: the next one of the current text or, once it has no
    // further item, of the text that Source reads next. Returns false when nothing further
    // can be read. item is written only when an item is read. Kept out of line, the one call
    // left in a procedure's loop over the enumerator (perf.readLoopResolved).
    [[gnu::noinline]] bool nextItem(std::istream& in, const std::stringstream& /*unused*/,
                                    Item& item)
    {
        for (;;) {
            const ParsedToken<Item> parsed = parseInteger<Item>(_source.text(), _source.position());
            switch (parsed.token) {
            case Token::ITEM:
                _source.moveTo(parsed.next);
                item = parsed.item;
                ++_itemsRead;
                return true;
            case Token::FAILED:
                ++_droppedLines;
                _source.dropRestOfLine(parsed.next);
                break;
            case Token::BLANK:
                _source.moveTo(parsed.next);
                if (!_source.readMore(in)) {
                    return false;
                }
                break;
            }
        }
    }

private:
    Source _source;
};

// Every other Item, extracted with its operator>> from the enumerator's string stream, which
// holds the current line: the reference that the parsed items are tested against.
//
// An extraction from a string stream that is not good() fails at once and stores nothing
// (its sentry fails), so none is tried then: when the last item took the line up to its end
// (eof set), the next line is read straight away. An Item's operator>> must fail on a stream
// that is not good(), as every standard one and every one built on a sentry does.
//
// For an Item that is not Extractable, nextItem compiles to nothing: the enumerator's
// static_assert has said what is missing, and that stays the only error.
template <typename Item>
class ExtractedItems : public ReadCounts {
public:
    // A string stream takes the global locale when it is made; a program that installs a
    // localised one (std::locale::global) must not read other numbers from the file.
    explicit ExtractedItems(std::stringstream& ss) { ss.imbue(std::locale::classic()); }

    // Makes the next line of in that has any characters the content of ss, with the
    // extraction position at its start, and returns true; returns false at the end of in,
    // leaving ss as it was. Either way ss's state is good afterwards.
    bool nextLine(std::istream& in, std::stringstream& ss)
    {
        ss.clear();
        if (!_lines.readLine(in)) {
            _exhausted = true;
            return false;
        }
        _exhausted = false;
        // The line moves into ss instead of being copied. std::string's move assignment in
        // libstdc++ hands the target's old buffer to the source, so the line gets ss's
        // previous buffer back and both keep their capacity from line to line. A library that
        // leaves the source without a buffer costs an allocation per long line, never a
        // different result.
        ss.str(std::move(_lines.line()));
        return true;
    }

    bool nextItem(std::istream& in, std::stringstream& ss, Item& item)
    {
        if constexpr (Extractable<Item>) {
            if (ss.good() && extracted(ss, item)) {
                return true;
            }
            while (nextLine(in, ss)) {
                if (extracted(ss, item)) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    // One extraction from the current line, counted: the item, or its line's dropped text
    // when one of the characters left before it is not white space (a failed extraction may
    // have consumed them).
    bool extracted(std::stringstream& ss, Item& item)
    {
        const std::streamsize rest = ss.rdbuf()->in_avail();
        ss >> item;
        if (_exhausted) {
            // Past the input's end ss keeps its last line, which was read and counted already
            // (or dropped by a second first()): an extraction from it counts nothing.
            return !ss.fail();
        }
        if (!ss.fail()) {
            ++_itemsRead;
            return true;
        }
        const std::string_view line = ss.view();
        const std::string_view tail =
            line.substr(line.size() - std::min(line.size(), static_cast<std::size_t>(rest)));
        if (std::any_of(tail.begin(), tail.end(), [](char c) { return !isSpace(c); })) {
            ++_droppedLines;
        }
        return false;
    }

    LineReader _lines;
    // Whether the last nextLine found nothing further: ss then holds a line read before.
    bool _exhausted{false};
};

} // namespace detail

// The reader that an enumerator over Source's kind of input keeps: parsed for the integer
// Items, extracted with operator>> for every other Item.
template <typename Item, typename Source>
using DataFileReader =
    std::conditional_t<detail::ParsedInteger<Item>, detail::ParsedItems<Item, Source>,
                       detail::ExtractedItems<Item>>;

} // namespace enumproc
