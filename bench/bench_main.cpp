// The benchmark binary: Google Benchmark's flags, plus --read_items=N for the size of the
// reading benchmarks' data file (small values keep a smoke run quick).
#include "options.hpp"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <iostream>
#include <string_view>
#include <system_error>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    constexpr std::string_view readFlag = "--read_items=";
    for (int a = 1; a < argc; ++a) {
        const std::string_view arg(argv[a]);
        std::size_t value = 0;
        if (arg.substr(0, readFlag.size()) == readFlag) {
            const std::string_view digits = arg.substr(readFlag.size());
            const auto [end, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (ec == std::errc() && end == digits.data() + digits.size() && value > 0) {
                enumproc::bench::readItems = value;
                continue;
            }
        }
        std::cerr << argv[0] << ": unknown or malformed argument " << arg << '\n';
        return 2;
    }
    enumproc::bench::registerSearchBenchmarks();
    enumproc::bench::registerReadBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
