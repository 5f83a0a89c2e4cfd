// The data file format applied straight to the bytes: the reference that the fuzz targets
// check every reading enumerator against.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string_view>
#include <vector>

namespace enumproc::fuzz {

// The reference reader. It shares no code with the enumerators: no streams, no locale, just
// the rules of the format applied to the bytes.

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Appends the leading run of int tokens of one line. A token is an optional sign and at
// least one digit after optional blanks; it ends at the first non-digit, which may start the
// next token directly ("12-3" is 12 then -3). Anything else, or a value outside int, ends
// the line. Returns whether the line dropped text: a character other than a blank that no
// item was read from.
inline bool appendLineItems(std::string_view line, std::vector<int>& items)
{
    constexpr std::uint64_t beyond = std::uint64_t{1} << 32; // any magnitude past int's
    std::size_t pos = 0;
    for (;;) {
        while (pos < line.size() && isBlank(line[pos])) {
            ++pos;
        }
        bool negative = false;
        bool sign = false;
        if (pos < line.size() && (line[pos] == '+' || line[pos] == '-')) {
            negative = line[pos] == '-';
            sign = true;
            ++pos;
        }
        if (pos == line.size() || !isDigit(line[pos])) {
            return sign || pos < line.size();
        }
        std::uint64_t magnitude = 0;
        while (pos < line.size() && isDigit(line[pos])) {
            if (magnitude < beyond) {
                magnitude = magnitude * 10 + static_cast<std::uint64_t>(line[pos] - '0');
            }
            ++pos;
        }
        const std::int64_t value =
            negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        if (value < INT_MIN || value > INT_MAX) {
            return true;
        }
        items.push_back(static_cast<int>(value));
    }
}

// What a walk over a data file gives: its items, and the lines that dropped text.
struct Expected {
    std::vector<int> items;
    std::uint64_t droppedLines{0};
};

// The items a data file holds: past one leading UTF-8 byte-order mark, lines end at '\n'
// and lose one '\r' just before it (or at the end of the file); empty lines are skipped.
inline Expected expectedReading(std::string_view bytes)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (bytes.substr(0, mark.size()) == mark) {
        bytes.remove_prefix(mark.size());
    }
    Expected expected;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty() && appendLineItems(line, expected.items)) {
            ++expected.droppedLines;
        }
    }
    return expected;
}

inline std::vector<int> expectedItems(std::string_view bytes)
{
    return expectedReading(bytes).items;
}

inline void print(const char* name, const std::vector<int>& items)
{
    std::cerr << name << " (" << items.size() << "):";
    for (const int item : items) {
        std::cerr << ' ' << item;
    }
    std::cerr << '\n';
}

} // namespace enumproc::fuzz
