// Fuzz target: DataFileReader's parsed integers, taken line by line and refill by refill,
// against its operator>> extraction on the same bytes, for every integer type it parses. The
// first byte picks the refill size (1 to 64 bytes) and whether the input ends in a read
// error; the rest is the input.
#include "reading_paths.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace {

using enumproc::testing::ReadingPath;

template <typename Item>
void check(const char* type, const std::string& bytes, std::size_t chunk, bool failAtEnd)
{
    using enumproc::testing::difference;
    using enumproc::testing::readAll;
    const auto extracted = readAll<Item>(bytes, chunk, failAtEnd, ReadingPath::extracted);
    for (const ReadingPath path : {ReadingPath::parsedShared, ReadingPath::parsedOwned}) {
        const std::string parted =
            difference(readAll<Item>(bytes, chunk, failAtEnd, path), extracted);
        if (!parted.empty()) {
            std::cerr << type
                      << (path == ReadingPath::parsedShared ? ", line by line"
                                                            : ", refill by refill")
                      << ", refills of " << chunk << " bytes"
                      << (failAtEnd ? ", then a read error" : "") << ": " << parted << '\n';
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes viewed as chars
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    if (all.empty()) {
        return 0;
    }
    const auto control = static_cast<unsigned char>(all.front());
    const std::size_t chunk = (control & 0x3FU) + 1U;
    const bool failAtEnd = (control & 0x80U) != 0;
    const std::string bytes(all.substr(1));
    check<short>("short", bytes, chunk, failAtEnd);
    check<unsigned short>("unsigned short", bytes, chunk, failAtEnd);
    check<int>("int", bytes, chunk, failAtEnd);
    check<unsigned>("unsigned", bytes, chunk, failAtEnd);
    check<long>("long", bytes, chunk, failAtEnd);
    check<unsigned long>("unsigned long", bytes, chunk, failAtEnd);
    check<long long>("long long", bytes, chunk, failAtEnd);
    check<unsigned long long>("unsigned long long", bytes, chunk, failAtEnd);
    return 0;
}
