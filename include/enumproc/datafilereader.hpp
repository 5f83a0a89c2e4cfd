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

// Reads the format one line at a time from an input stream and extracts the items of each
// line with the standard formatted extraction of Item (operator>>); the integer types are
// parsed from the line's characters instead, to the same items, several times faster. The
// format this defines:
//  - items are separated by white space; a line may hold any number of them;
//  - a line ends at a line feed, and a carriage return just before it belongs to the line end;
//  - lines with no characters are skipped wherever they stand;
//  - a line contributes its leading run of well-formed items: text that is not an Item (or a
//    number out of range) drops itself and the rest of its line; a line with no leading item
//    contributes nothing;
//  - one UTF-8 byte-order mark at the very start of the input is skipped; a partial mark is
//    text of the first line;
//  - it is the same in every locale: items are extracted under the classic locale, whatever
//    the global one (so "1,234" is 1 and then text, never 1234).
// Nothing is ever sought or handed back to the input, so a pipe, a FIFO or input that
// arrives in pieces reads exactly as a regular file with the same bytes.
//
// Errors: READ_ERROR when the input cannot be read (std::cin's failed read too, when it reads
// through C's stdin, which would take it for the end); std::bad_alloc when a line is too long
// for the memory left, whatever the Item and whichever way the input is taken (a line at a
// time or a refill at a time), so that the same bytes give the same error on every path.
//
// The enumerator owns the input stream and the string stream that holds the current line
// of the extracted items and passes both in on every call; the reader keeps what belongs to
// the walk: whether the first line is still to come, the buffer that the next line is read
// into and, for the parsed items, the current line and the position in it.
//
// Whoever alone reads the input (SeqInFileEnumerator, over the file it opened) makes the
// reader with Input::owned: for the parsed items it then takes the input a refill at a time
// (what one read of the stream buffer gives, never waiting for more) instead of one line per
// std::getline, several times faster. Otherwise (StreamEnumerator, over a stream the caller
// keeps) it reads one line at a time, so that the stream stands just past the current line.
class DataFileReader {
public:
    enum class Input {
        shared, // others may read the stream too: take one line at a time
        owned,  // nobody else reads it: take what one read gives
    };

    DataFileReader() = default;
    explicit DataFileReader(Input input) : _owned(input == Input::owned) {}

    // What the format dropped and what it read, since the reader was made or resetCounts():
    // the lines that held a character other than white space that no item was read from (each
    // once, however much of it was dropped), and the items. The byte-order mark and a CR
    // before the line feed are no text; what a second first() skips of the current line is
    // not counted. Counted where an item is read or a token fails, which a walk does anyway:
    // a walk that never asks pays an addition or two per item (docs/performance.md).
    [[nodiscard]] std::uint64_t droppedLines() const { return _droppedLines; }
    [[nodiscard]] std::uint64_t itemsRead() const { return _itemsRead; }
    void resetCounts()
    {
        _droppedLines = 0;
        _itemsRead = 0;
    }

    // Makes the next line of in that has any characters the content of ss, with the
    // extraction position at its start, and returns true; returns false at the end of in,
    // leaving ss as it was. Either way ss's state is good afterwards. Throws READ_ERROR when
    // the read fails for any reason other than the end of in (in.bad()).
    bool read_next_not_empty_line(std::istream& in, std::stringstream& ss)
    {
        if (!_classic) {
            // A string stream takes the global locale when it is made; a program that installs
            // a localised one (std::locale::global) must not read other numbers from the file.
            ss.imbue(std::locale::classic());
            _classic = true;
        }
        ss.clear();
        do {
            std::getline(in, _line);
            if (_atStart) {
                _atStart = false;
                drop_byte_order_mark(_line);
            }
            if (!in.fail() && !_line.empty() && _line.back() == '\r') {
                _line.pop_back();
            }
        } while (!in.fail() && _line.empty());
        if (in.bad() || (in.fail() && c_stdin_failed(in))) {
            throw_read_failure(in);
        }
        if (in.fail()) {
            return false;
        }
        // The line moves into ss instead of being copied. std::string's move assignment in
        // libstdc++ hands the target's old buffer to the source, so _line gets ss's previous
        // buffer back and both keep their capacity from line to line (no allocation per line).
        // A library that leaves the source without a buffer costs an allocation per long
        // line, never a different result.
        ss.str(std::move(_line));
        return true;
    }

    // Makes the next line of in that has any characters the current line, with the position
    // at its start: the content of ss (read_next_not_empty_line) for an extracted Item, the
    // reader's own line for a parsed one. Returns false at the end of in; throws READ_ERROR
    // when the read fails for any other reason.
    template <typename Item>
    bool next_line(std::istream& in, std::stringstream& ss)
    {
        if constexpr (parsedItem<Item>) {
            return next_parsed_line(in);
        } else {
            return read_next_not_empty_line(in, ss);
        }
    }

    // Moves to the next item, into item: the next one on the current line or, once that line
    // has no further item, the first item of the next line of in that has one. Returns false
    // when no further line can be read. Throws READ_ERROR as next_line does.
    //
    // The integer types are parsed straight from the line's characters (next_parsed_item);
    // every other Item is extracted with its operator>> (next_extracted_item). The two give
    // the same items for the same bytes: the tests and a fuzz target compare them.
    template <typename Item>
    bool next_item(std::istream& in, std::stringstream& ss, Item& item)
    {
        if constexpr (parsedItem<Item>) {
            return next_parsed_item(in, item);
        } else {
            return next_extracted_item(in, ss, item);
        }
    }

    // next_item with Item's operator>>, for any Item: the reference for the parsed items.
    //
    // An extraction from a string stream that is not good() fails at once and stores nothing
    // (its sentry fails), so none is tried then: when the last item took the line up to its
    // end (eof set), the next line is read straight away. An Item's operator>> must fail on
    // a stream that is not good(), as every standard one and every one built on a sentry does.
    //
    // For an Item that is not Extractable it compiles to nothing: the enumerator's
    // static_assert has said what is missing, and that stays the only error.
    template <typename Item>
    bool next_extracted_item(std::istream& in, std::stringstream& ss, Item& item)
    {
        if constexpr (Extractable<Item>) {
            if (ss.good()) {
                const std::streamsize rest = ss.rdbuf()->in_avail();
                ss >> item;
                if (!ss.fail()) {
                    ++_itemsRead;
                    return true;
                }
                count_dropped_text(ss, rest);
            }
            while (read_next_not_empty_line(in, ss)) {
                const std::streamsize rest = ss.rdbuf()->in_avail();
                ss >> item;
                if (!ss.fail()) {
                    ++_itemsRead;
                    return true;
                }
                count_dropped_text(ss, rest);
            }
        }
        return false;
    }

    // next_line for the parsed items. Read one line at a time (Input::shared), the next line
    // of in that has any characters, past the line feed, the carriage return before it and
    // (first line only) the byte-order mark, as read_next_not_empty_line takes them, becomes
    // the reader's current line. Read a refill at a time (Input::owned), the bytes are parsed
    // as one run of lines instead: this drops the rest of the current line, if any. Returns
    // false when nothing further can be read.
    bool next_parsed_line(std::istream& in)
    {
        if (_owned) {
            if (_started) {
                drop_rest_of_line();
            }
            _started = true;
            return !(_inputEnded && _next == _limit);
        }
        do {
            std::getline(in, _line);
            if (in.bad() || (in.fail() && c_stdin_failed(in))) {
                throw_read_failure(in);
            }
            if (in.fail()) {
                _next = noItem;
                return false;
            }
            if (_atStart) {
                _atStart = false;
                drop_byte_order_mark(_line);
            }
            if (!_line.empty() && _line.back() == '\r') {
                _line.pop_back();
            }
        } while (_line.empty());
        _next = 0;
        return true;
    }

    // next_item for the integer types, parsed from the characters exactly as operator>> under
    // the classic locale extracts the integer (see parse_item).
    //
    // Read a refill at a time, the buffer holds whole lines up to _limit and parsing runs over
    // them as over one text: white space (the line feed among it) comes between items, and a
    // token that is not an item drops the rest of its line, as it does line by line. So a
    // line costs nothing of its own; only a token that fails looks for its line's end.
    template <typename Item>
    bool next_parsed_item(std::istream& in, Item& item)
    {
        if (_owned) {
            for (;;) {
                switch (parse_item(_buffer.data(), _next, _limit, item)) {
                case Parsed::item:
                    ++_itemsRead;
                    return true;
                case Parsed::failed:
                    ++_droppedLines;
                    drop_rest_of_line();
                    break;
                case Parsed::blank:
                    if (!read_more(in)) {
                        return false;
                    }
                    break;
                }
            }
        }
        if (_next != noItem && parsed_from_line(item)) {
            return true;
        }
        while (next_parsed_line(in)) {
            if (parsed_from_line(item)) {
                return true;
            }
        }
        return false;
    }

    // The Items that next_item parses itself: the integer types, whose operator>> reads a
    // number. bool (0 or 1 only) and the character types (one character) read otherwise.
    template <typename Item>
    static constexpr bool parsedItem =
        std::is_integral_v<Item> && !std::is_same_v<Item, bool> && !std::is_same_v<Item, char> &&
        !std::is_same_v<Item, signed char> && !std::is_same_v<Item, unsigned char> &&
        !std::is_same_v<Item, wchar_t> && !std::is_same_v<Item, char8_t> &&
        !std::is_same_v<Item, char16_t> && !std::is_same_v<Item, char32_t>;

private:
    // Read one line at a time: the current line has no further item (a token that is not one
    // drops the rest of its line), or there is none yet.
    static constexpr std::size_t noItem = std::string_view::npos;
    // The room kept for one refill: a file buffer hands out its own buffer's bytes (8 KiB in
    // libstdc++) at a time.
    static constexpr std::size_t refillSize = std::size_t{1} << 13;

    // Read one line at a time: parses the next item of the current line into item and counts
    // it, or, where a token fails, the line's dropped text.
    template <typename Item>
    bool parsed_from_line(Item& item)
    {
        const Parsed parsed = parse_item(_line.data(), _next, _line.size(), item);
        _itemsRead += parsed == Parsed::item ? 1U : 0U;
        _droppedLines += parsed == Parsed::failed ? 1U : 0U;
        return parsed == Parsed::item;
    }

    // An extraction from ss failed with rest characters left before it: its line drops text
    // when one of them is not white space (a failed extraction may have consumed them).
    void count_dropped_text(const std::stringstream& ss, std::streamsize rest)
    {
        const std::string_view line = ss.view();
        const std::string_view tail =
            line.substr(line.size() - std::min(line.size(), static_cast<std::size_t>(rest)));
        if (std::any_of(tail.begin(), tail.end(), [](char c) { return !is_space(c); })) {
            ++_droppedLines;
        }
    }

    // NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic): the byte-level reading
    // and parsing work on the buffer's characters by position, every index checked against
    // the end of the bytes read.
    // Read a refill at a time: past the line feed that ends the line at _next (or to the end
    // of the whole lines).
    void drop_rest_of_line()
    {
        const char* const from = _buffer.data() + _next;
        const void* const lf = std::memchr(from, '\n', _limit - _next);
        _next = lf == nullptr
                    ? _limit
                    : static_cast<std::size_t>(static_cast<const char*>(lf) - _buffer.data()) + 1;
    }

    // Read a refill at a time, once the whole lines are parsed: keeps the start of a line that
    // is not whole yet and reads until a line feed or the end of in completes it, so that
    // _limit is again the end of whole lines. Each byte is searched for the line feed once,
    // however many refills a long line takes. Skips the byte-order mark at the start of the
    // input. Returns false when nothing is left to parse; throws READ_ERROR when a read fails.
    bool read_more(std::istream& in)
    {
        if (_inputEnded) {
            return false;
        }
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
            if (_inputEnded) {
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
        if (_atStart) {
            _atStart = false;
            constexpr std::string_view mark = "\xEF\xBB\xBF";
            if (std::string_view(_buffer.data(), _limit).starts_with(mark)) {
                _next = mark.size();
            }
        }
        return _next < _limit;
    }

    // Appends to _buffer what one read of in's stream buffer gives (what it holds, or else
    // one read of its source: never a wait for more), or sets _inputEnded at the end. A
    // stream buffer that fails by throwing, as a file buffer does on an I/O error, is a
    // READ_ERROR, as it is for getline.
    void refill(std::istream& in)
    {
        std::streambuf* const buf = in.rdbuf();
        try {
            if (buf == nullptr || !in.good() ||
                std::streambuf::traits_type::eq_int_type(buf->sgetc(),
                                                         std::streambuf::traits_type::eof())) {
                _inputEnded = true;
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

    static constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

    // The white space of the classic locale, which operator>> skips before an item.
    static constexpr bool is_space(char c)
    {
        // '\t', '\n', '\v', '\f' and '\r' are the five codes from 9 to 13.
        return c == ' ' || static_cast<unsigned char>(c - '\t') < 5U;
    }

    // The count of decimal digits that the eight bytes at text start with (text[0] is one),
    // and in value the number they make: all eight bytes tested and the digits combined at
    // once (SWAR), with no branch per digit.
    [[gnu::always_inline]] static std::size_t leading_digits(const char* text, std::uint64_t& value)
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

    // Reverses the byte order (std::byteswap is C++23).
    static constexpr std::uint64_t byteswap(std::uint64_t x)
    {
        std::uint64_t r = 0;
        for (int k = 0; k < 8; ++k) {
            r = (r << 8U) | (x & 0xFFU);
            x >>= 8U;
        }
        return r;
    }

    // The value of the decimal digits at text[i] (there is one), up to end or the first other
    // character, with i moved past them; beyond is set when they make more than 64 bits hold,
    // and all of them are taken all the same.
    [[gnu::always_inline]] static std::uint64_t read_magnitude(const char* text, std::size_t& i,
                                                               std::size_t end, bool& beyond)
    {
        // Below this, ten times the magnitude plus a digit still fits in 64 bits.
        constexpr std::uint64_t unchecked = 1'000'000'000'000'000'000U;
        constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
        std::uint64_t magnitude = 0;
        if (end - i >= sizeof(std::uint64_t)) {
            // The common number of up to seven digits, taken eight bytes at a time.
            const std::size_t digits = leading_digits(text + i, magnitude);
            i += digits;
            if (digits < sizeof(std::uint64_t)) {
                return magnitude; // the number ends within the eight bytes: no digit loop
            }
        }
        for (; i < end && is_digit(text[i]); ++i) {
            const auto digit = static_cast<std::uint64_t>(text[i] - '0');
            if (magnitude >= unchecked && magnitude > (most - digit) / 10U) {
                beyond = true;
            } else {
                magnitude = magnitude * 10U + digit;
            }
        }
        return magnitude;
    }

    // What parse_item found.
    enum class Parsed {
        item,   // an item, now in item
        blank,  // only white space up to the end
        failed, // a token that is not an item of Item
    };

    // Parses the integer of text that starts at pos, after white space, into item, and moves
    // pos past it (on failure, to where the token stopped being one). text[pos, end) holds
    // whole lines. What operator>> of the integer types does under the classic locale,
    // measured: an optional sign ('+' or '-') directly followed by at least one decimal
    // digit, then every digit up to the first character that is none (which may start the
    // next item, so "5-3" is 5 and then -3); any number of leading zeros; a value outside
    // Item's range fails the token, however many digits it has. An unsigned Item takes a '-'
    // too, and is then the magnitude negated modulo 2^N, as strtoul does, the magnitude being
    // at most Item's maximum.
    // Inlined into next_parsed_item's loop: clang++ 14 otherwise calls it for every item.
    template <typename Item>
    [[gnu::always_inline]] static Parsed parse_item(const char* text, std::size_t& pos,
                                                    std::size_t end, Item& item)
    {
        using Limits = std::numeric_limits<Item>;
        std::size_t i = pos;
        while (i < end && is_space(text[i])) {
            ++i;
        }
        if (i == end) {
            pos = i;
            return Parsed::blank;
        }
        const bool negative = text[i] == '-';
        if (negative || text[i] == '+') {
            ++i;
        }
        if (i == end || !is_digit(text[i])) {
            pos = i;
            return Parsed::failed;
        }
        bool beyond = false;
        const std::uint64_t magnitude = read_magnitude(text, i, end, beyond);
        pos = i;
        // The largest magnitude that Item takes with this sign.
        const std::uint64_t limit =
            negative && Limits::is_signed
                ? std::uint64_t{static_cast<std::make_unsigned_t<Item>>(Limits::max())} + 1U
                : std::uint64_t{Limits::max()};
        if (beyond || magnitude > limit) {
            return Parsed::failed;
        }
        if constexpr (Limits::is_signed) {
            // -(magnitude - 1) - 1 keeps the smallest value in range on the way.
            item = negative ? static_cast<Item>(-static_cast<std::int64_t>(magnitude - 1U) - 1)
                            : static_cast<Item>(magnitude);
        } else {
            const auto value = static_cast<Item>(magnitude);
            item = negative ? static_cast<Item>(Item{0} - value) : value;
        }
        return Parsed::item;
    }

    // NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic)

    // Whether in is std::cin reading through C's stdin (synchronised with stdio, the default)
    // and stdin's error indicator is set. Through stdin, libstdc++'s std::cin takes a failed
    // read (a directory on standard input, an I/O error) for the end of the input: only
    // ferror tells the two apart.
    static bool c_stdin_failed(const std::istream& in)
    {
        return in.rdbuf() == std::cin.rdbuf() && std::ferror(stdin) != 0;
    }

    // Throws what made a line-at-a-time read of in fail: std::bad_alloc when the line outgrew
    // the memory left, READ_ERROR otherwise. std::getline turns both into badbit, so they are
    // told apart here, at no cost to the reads that succeed. When growing the line fails, the
    // line keeps its buffer and the bytes it could not take stay in in's buffer; getline asked
    // for at most twice the one and all of the other, and a line that ran out of memory is one
    // for which that much cannot be had now either. (Read a refill at a time, the growth of
    // the reader's buffer throws std::bad_alloc itself.)
    // errno stays what the failed read set, for the caller's message (in_avail() may ask the
    // file descriptor, and fail on one that is no regular file).
    [[noreturn]] void throw_read_failure(std::istream& in) const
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
    static void drop_byte_order_mark(std::string& line)
    {
        constexpr std::string_view mark = "\xEF\xBB\xBF";
        if (line.starts_with(mark)) {
            line.erase(0, mark.size());
        }
    }

    // The line being read, before it moves to the string stream; between reads, the buffer of
    // the line before the current one. A member rather than a local so that its buffer is
    // allocated once and reused. Read one line at a time, the current line of parsed items.
    std::string _line;
    // Read a refill at a time, the bytes read from the input: [0, _limit) holds whole lines
    // (each up to its line feed, the last one possibly ended by the end of the input), and
    // [_limit, _filled) the start of a line still being read.
    std::string _buffer;
    std::size_t _limit{0};
    std::size_t _filled{0};
    // Where parsing goes on: in _buffer (up to _limit) or in _line (noItem: read the next).
    std::size_t _next{0};
    // True once a refill met the end of the input.
    bool _inputEnded{false};
    // True once next_parsed_line was called, so that a later call drops the rest of a line.
    bool _started{false};
    // True until the first line is read: only that line can start with the byte-order mark.
    bool _atStart{true};
    // True once the string stream of the enumerator that owns this reader extracts under the
    // classic locale (from its first line on).
    bool _classic{false};
    // Made with Input::owned.
    bool _owned{false};
    // What droppedLines() and itemsRead() tell.
    std::uint64_t _droppedLines{0};
    std::uint64_t _itemsRead{0};
};

} // namespace enumproc
