// A LinSearch over an ArrayEnumerator run by parallel::run, as a whole program:
// `parallel-search N T` looks through the integers 0 .. N - 1 on T threads for -1 and prints how
// often it found it (0). The perf guards check the machine code of its slices' loop.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/parallel.hpp"

#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <new>
#include <numeric>
#include <span>
#include <vector>

namespace {

// A problem class with no members of its own, as the benchmark's: its copy is the pattern's
// fields alone, which clang++ copies as one 8-byte word.
class FindMinusOne final : public enumproc::LinSearch<int> {
    [[nodiscard]] bool cond(const int& e) const final { return e == -1; }
};

int run(std::span<char*> args)
{
    if (args.size() != 3) {
        std::cerr << "usage: parallel-search N T\n";
        return 2;
    }
    const int n = std::atoi(args[1]);
    const int threads = std::atoi(args[2]);
    if (n <= 0 || threads <= 0) {
        std::cerr << "parallel-search: N and T must be positive\n";
        return 2;
    }
    try {
        std::vector<int> x(static_cast<std::size_t>(n));
        std::iota(x.begin(), x.end(), 0);
        const enumproc::ArrayEnumerator<int> enor(x);
        const FindMinusOne found =
            enumproc::parallel::run(FindMinusOne{}, enor, static_cast<unsigned>(threads));
        std::cout << (found.found() ? 1 : 0) << '\n';
        return 0;
    } catch (const std::bad_alloc&) {
        std::cerr << "parallel-search: out of memory\n";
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
