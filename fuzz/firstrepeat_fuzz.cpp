// Fuzz target: the program's nested first-repeat search on arbitrary sequences, checked
// against a single pass that remembers the values seen so far.
#include "firstrepeat.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <iostream>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

// The search is quadratic in the count of items by design; this keeps each input quick.
constexpr std::size_t maxItems = 600;

// Each item costs one control byte: most items are small (so that repeats are common), the
// rest take a full int from the input, the limits included.
std::vector<int> itemsFrom(FuzzedDataProvider& input)
{
    std::vector<int> items;
    while (input.remaining_bytes() > 0 && items.size() < maxItems) {
        const auto control = input.ConsumeIntegral<std::uint8_t>();
        if ((control & 0x80U) == 0) {
            items.push_back(static_cast<int>(control) - 64);
        } else {
            items.push_back(input.ConsumeIntegral<int>());
        }
    }
    return items;
}

// The same answer from one pass over the items.
std::optional<int> setSearch(const std::vector<int>& x)
{
    std::unordered_set<int> seen;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!seen.insert(x[i]).second) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

void print(const char* name, std::optional<int> index)
{
    std::cerr << name << ": ";
    if (index) {
        std::cerr << "index " << *index << '\n';
    } else {
        std::cerr << "no repeat\n";
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::vector<int> x = itemsFrom(input);
    const std::optional<int> expected = setSearch(x);
    const std::optional<int> actual = firstRepeatIndex(x);
    if (actual != expected) {
        std::cerr << "items (" << x.size() << "):";
        for (const int item : x) {
            std::cerr << ' ' << item;
        }
        std::cerr << '\n';
        print("nested search", actual);
        print("set search   ", expected);
        std::abort();
    }
    return 0;
}
