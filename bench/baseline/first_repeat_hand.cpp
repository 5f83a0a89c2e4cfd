// first-repeat written by hand, the baseline that bench/compare.py times the program against:
// `>>` from adatok.txt into a vector, a double loop, the same output. Well-formed input only.
#include <cstddef>
#include <fstream>
#include <iostream>
#include <vector>

int main()
{
    std::ifstream f("adatok.txt");
    if (!f) {
        std::cerr << "first-repeat-hand: cannot open adatok.txt\n";
        return 1;
    }
    std::vector<int> x;
    int v = 0;
    while (f >> v) {
        x.push_back(v);
    }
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
