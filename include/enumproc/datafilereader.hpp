// The data file format, read from any input stream: the one implementation behind every
// enumerator that reads it (SeqInFileEnumerator over a named file, StreamEnumerator over an
// std::istream the caller owns).
#pragma once

#include "enumproc/datafileerrors.hpp"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace enumproc {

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
// The enumerator owns the input stream and the string stream that holds the current line
// and passes both in on every call; the reader keeps what belongs to the walk: whether the
// first line is still to come, and the buffer that the next line is read into.
class DataFileReader {
public:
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
        if (in.bad()) {
            throw DataFileErrors::READ_ERROR;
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
        _pos = 0;
        return true;
    }

    // Moves to the next item, into item: the next one on ss's line or, once that line has no
    // further item, the first item of the next line of in that has one. Returns false when
    // no further line can be read. Throws READ_ERROR as read_next_not_empty_line does.
    //
    // The integer types are parsed straight from the line's characters (next_parsed_item);
    // every other Item is extracted with its operator>> (next_extracted_item). The two give
    // the same items for the same bytes: the tests and a fuzz target compare them.
    template <typename Item>
    bool next_item(std::istream& in, std::stringstream& ss, Item& item)
    {
        if constexpr (parsedItem<Item>) {
            return next_parsed_item(in, ss, item);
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
    template <typename Item>
    bool next_extracted_item(std::istream& in, std::stringstream& ss, Item& item)
    {
        if (ss.good()) {
            ss >> item;
            if (!ss.fail()) {
                return true;
            }
        }
        while (read_next_not_empty_line(in, ss)) {
            ss >> item;
            if (!ss.fail()) {
                return true;
            }
        }
        return false;
    }

    // next_item for the integer types, parsing ss's line in place (ss.view(), no copy) from
    // the reader's own position in it, exactly as operator>> under the classic locale
    // extracts the integer: see parse_item. ss's own extraction position and state stay at
    // the start of the line.
    template <typename Item>
    bool next_parsed_item(std::istream& in, std::stringstream& ss, Item& item)
    {
        if (_pos != noItem && parse_item(ss.view(), _pos, item)) {
            return true;
        }
        while (read_next_not_empty_line(in, ss)) {
            if (parse_item(ss.view(), _pos, item)) {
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
    // The position in ss's line where parsing goes on; noItem once the line has no further
    // item (a token that is not one drops the rest of its line) or before the first line.
    static constexpr std::size_t noItem = std::string_view::npos;

    // The white space of the classic locale, which operator>> skips before an item.
    static constexpr bool is_space(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

    // Parses the integer of line that starts at pos, after white space, into item, and moves
    // pos past it; or sets pos to noItem and returns false when none starts there. What
    // operator>> of the integer types does under the classic locale, measured: an optional
    // sign ('+' or '-') directly followed by at least one decimal digit, then every digit up
    // to the first character that is none (which may start the next item, so "5-3" is 5 and
    // then -3); any number of leading zeros; a value outside Item's range fails the token,
    // however many digits it has. An unsigned Item takes a '-' too, and is then the
    // magnitude negated modulo 2^N, as strtoul does, the magnitude being at most Item's
    // maximum.
    template <typename Item>
    static bool parse_item(std::string_view line, std::size_t& pos, Item& item)
    {
        using Limits = std::numeric_limits<Item>;
        const std::size_t size = line.size();
        std::size_t i = pos;
        while (i < size && is_space(line[i])) {
            ++i;
        }
        bool negative = false;
        if (i < size && (line[i] == '-' || line[i] == '+')) {
            negative = line[i] == '-';
            ++i;
        }
        if (i == size || static_cast<unsigned char>(line[i] - '0') > 9U) {
            pos = noItem;
            return false;
        }
        // The largest magnitude that Item takes with this sign.
        const std::uint64_t limit =
            negative && Limits::is_signed
                ? std::uint64_t{static_cast<std::make_unsigned_t<Item>>(Limits::max())} + 1U
                : std::uint64_t{Limits::max()};
        std::uint64_t magnitude = 0;
        bool beyond = false;
        do {
            const auto digit = static_cast<unsigned char>(line[i] - '0');
            if (digit > 9U) {
                break;
            }
            // magnitude * 10 + digit > limit, without overflowing the 64 bits; once beyond,
            // the rest of the digits are taken without being added.
            beyond = beyond || magnitude > (limit - digit) / 10U;
            magnitude = magnitude * 10U + digit;
            ++i;
        } while (i < size);
        if (beyond) {
            pos = noItem;
            return false;
        }
        if constexpr (Limits::is_signed) {
            // -(magnitude - 1) - 1 keeps the smallest value in range on the way.
            item = negative ? static_cast<Item>(-static_cast<std::int64_t>(magnitude - 1U) - 1)
                            : static_cast<Item>(magnitude);
        } else {
            const auto value = static_cast<Item>(magnitude);
            item = negative ? static_cast<Item>(Item{0} - value) : value;
        }
        pos = i;
        return true;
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
    // allocated once and reused.
    std::string _line;
    // Where next_parsed_item goes on in ss's line (noItem: nowhere, read the next line).
    std::size_t _pos{noItem};
    // True until the first line is read: only that line can start with the byte-order mark.
    bool _atStart{true};
    // True once the string stream of the enumerator that owns this reader extracts under the
    // classic locale (from its first line on).
    bool _classic{false};
};

} // namespace enumproc
