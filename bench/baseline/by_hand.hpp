// What read_bench.cpp and first-repeat-from-chars share, written as a user writes it by hand: a
// file read whole and its numbers taken apart with std::from_chars, and first-repeat-hand's
// double loop with its output (first_repeat_hand.cpp keeps its own copy, unchanged, as the
// baseline that every process row was measured against). Well-formed input only.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace byhand {

inline bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The integers of the open file f of the given size: one read of the whole file, then
// std::from_chars from token to token, up to the first token that is not an int.
inline std::vector<int> fromCharsItems(std::ifstream& f, std::uintmax_t size)
{
    std::string text(static_cast<std::size_t>(size), '\0');
    f.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(f.gcount()));
    std::vector<int> x;
    // NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic): from_chars takes pointers
    const char* p = text.data();
    const char* const last = p + text.size();
    for (;;) {
        while (p != last && isSpace(*p)) {
            ++p;
        }
        if (p != last && *p == '+') {
            ++p; // from_chars takes no plus sign
        }
        int v = 0;
        const auto [next, ec] = std::from_chars(p, last, v);
        if (ec != std::errc()) {
            break;
        }
        x.push_back(v);
        p = next;
    }
    // NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    return x;
}

// first-repeat's answer for x by a double loop, written as first-repeat writes it.
inline void printFirstRepeat(const std::vector<int>& x)
{
    for (std::size_t i = 1; i < x.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (x[j] == x[i]) {
                std::cout << "Van, spedig: " << x[i] << '\n';
                std::cout << "Hello world!\n";
                return;
            }
        }
    }
    std::cout << "Hello world!\n";
}

} // namespace byhand
