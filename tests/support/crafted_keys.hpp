// Numbers written against a known hash: what a hostile data file for first-repeat-linear's set
// holds. Shared by its test and its benchmark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace enumproc::testing {

// n distinct positive ints that all fall into the first `crowd` of 2^bits slots (and so into
// the first few slots of every smaller table) under the fixed Fibonacci hash that
// first-repeat-linear's set once had, (key * 2^64 / golden ratio) >> (64 - bits). Under that
// hash every insert walks the whole crowd: quadratic time.
inline std::vector<int> keysCrowdingTheFixedHash(std::size_t n, int bits, std::uint64_t crowd)
{
    constexpr std::uint64_t fibonacci = 0x9E3779B97F4A7C15ULL;
    const auto shift = static_cast<unsigned>(64 - bits);
    std::vector<int> keys;
    keys.reserve(n);
    for (std::uint32_t key = 1; keys.size() < n && key < 0x80000000U; ++key) {
        if ((key * fibonacci) >> shift < crowd) {
            keys.push_back(static_cast<int>(key));
        }
    }
    return keys;
}

} // namespace enumproc::testing
