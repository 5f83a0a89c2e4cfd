// first-repeat with the fastest reading a program can do by hand, the limit that
// bench/compare.py sets the reading path against: adatok.txt read whole into one string, the
// numbers taken apart with std::from_chars, then first-repeat-hand's double loop and output.
// Well-formed input only.
#include "by_hand.hpp"

#include <filesystem>
#include <fstream>
#include <ios>
#include <iostream>

int main()
{
    std::ifstream f("adatok.txt", std::ios::binary);
    if (!f) {
        std::cerr << "first-repeat-from-chars: cannot open adatok.txt\n";
        return 1;
    }
    // One read of the whole file (its size asked first), as read_bench.cpp's fromCharsRead.
    byhand::printFirstRepeat(byhand::fromCharsItems(f, std::filesystem::file_size("adatok.txt")));
    return 0;
}
