// A LinSearch over an IntervalEnumerator as a whole program, beside the same search written as
// a for loop: `interval-search design|baseline N R` looks R times through N integers for a value
// that is not there and prints how often it found it (0). bench/compare.py times the two as
// processes, and the perf guard tests check the machine code of its design search.
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"

#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <new>
#include <numeric>
#include <span>
#include <string_view>
#include <vector>

namespace {

// The index of the first element equal to v, through the pattern.
class FindValue final : public enumproc::LinSearch<int, false> {
public:
    FindValue(const std::vector<int>& x, int v) : _x(&x), _v(v) {}

protected:
    [[nodiscard]] bool cond(const int& j) const final
    {
        return (*_x)[static_cast<std::size_t>(j)] == _v;
    }

private:
    const std::vector<int>* _x;
    int _v;
};

// Kept out of line so that the guard finds its loop under its own name.
[[gnu::noinline]] bool designSearch(const std::vector<int>& x, int v)
{
    FindValue pr(x, v);
    enumproc::IntervalEnumerator enor(0, static_cast<int>(x.size()) - 1);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.found();
}

[[gnu::noinline]] bool baselineSearch(const std::vector<int>& x, int v)
{
    for (int j = 0; j < static_cast<int>(x.size()); ++j) {
        if (x[static_cast<std::size_t>(j)] == v) {
            return true;
        }
    }
    return false;
}

int run(std::span<char*> args)
{
    if (args.size() != 4 ||
        (std::string_view(args[1]) != "design" && std::string_view(args[1]) != "baseline")) {
        std::cerr << "usage: interval-search design|baseline N R\n";
        return 2;
    }
    const bool design = std::string_view(args[1]) == "design";
    const int n = std::atoi(args[2]);
    const int rounds = std::atoi(args[3]);
    if (n <= 0 || rounds <= 0) {
        std::cerr << "interval-search: N and R must be positive\n";
        return 2;
    }
    try {
        std::vector<int> x(static_cast<std::size_t>(n));
        std::iota(x.begin(), x.end(), 0);
        int found = 0;
        for (int r = 0; r < rounds; ++r) {
            // The value sought changes each round (and is never there), so no round can be
            // skipped as a repeat of the one before.
            const int v = -1 - r;
            found += static_cast<int>(design ? designSearch(x, v) : baselineSearch(x, v));
        }
        std::cout << found << '\n';
        return 0;
    } catch (const std::bad_alloc&) {
        std::cerr << "interval-search: out of memory\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(std::span<char*>(argv, static_cast<std::size_t>(argc)));
    } catch (...) {
        return 1;
    }
}
