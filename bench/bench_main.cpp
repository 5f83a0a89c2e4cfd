// The benchmark binary: Google Benchmark's flags, plus --read_items=N for the size of the
// reading benchmarks' data file (small values keep a smoke run quick).
#include "options.hpp"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    constexpr std::string_view readFlag = "--read_items=";
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    for (const std::string_view arg : args.subspan(1)) {
        if (arg.substr(0, readFlag.size()) == readFlag) {
            const std::string digits(arg.substr(readFlag.size()));
            std::size_t used = 0;
            try {
                const unsigned long long value = std::stoull(digits, &used);
                if (used == digits.size() && value > 0 && digits.front() != '-') {
                    enumproc::bench::readItems = static_cast<std::size_t>(value);
                    continue;
                }
            } catch (const std::logic_error&) {
                // not a number, or too large: reported below
            }
        }
        std::cerr << args[0] << ": unknown or malformed argument " << arg << '\n';
        return 2;
    }
    enumproc::bench::registerSearchBenchmarks();
    enumproc::bench::registerReadBenchmarks();
    enumproc::bench::registerEnumeratorBenchmarks();
    enumproc::bench::registerPatternBenchmarks();
    enumproc::bench::registerIntSetBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
