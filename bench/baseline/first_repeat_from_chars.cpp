// first-repeat with the fastest reading a program can do by hand, the limit that
// bench/compare.py sets the reading path against: adatok.txt read whole into one string, the
// numbers taken apart with std::from_chars, then first-repeat-hand's double loop and output.
// Well-formed input only.
#include <charconv>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

int main()
{
    std::ifstream f("adatok.txt", std::ios::binary);
    if (!f) {
        std::cerr << "first-repeat-from-chars: cannot open adatok.txt\n";
        return 1;
    }
    // One read of the whole file (its size asked first), as read_bench.cpp's fromCharsRead.
    std::string text(static_cast<std::size_t>(std::filesystem::file_size("adatok.txt")), '\0');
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
    for (std::size_t i = 1; i < x.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (x[j] == x[i]) {
                std::cout << "Van, spedig: " << x[i] << '\n';
                std::cout << "Hello world!\n";
                return 0;
            }
        }
    }
    std::cout << "Hello world!\n";
    return 0;
}
