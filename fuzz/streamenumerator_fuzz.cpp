// Fuzz target: StreamEnumerator<int> on arbitrary bytes, over a string stream and over a
// stream that delivers one byte per read and takes nothing back (a pipe with a slow writer),
// checked item by item against the same byte-level reference as the file enumerator.
#include "dataformat_reference.hpp"
#include "enumproc/streamenumerator.hpp"
#include "trickle_buf.hpp"
#include "walk.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<int> enumeratedItems(std::istream& in)
{
    enumproc::StreamEnumerator<int> enor(in);
    return enumproc::testing::walk(enor);
}

void check(const char* stream, const std::vector<int>& actual, const std::vector<int>& expected)
{
    if (actual != expected) {
        std::cerr << "over " << stream << ":\n";
        enumproc::fuzz::print("enumerated", actual);
        enumproc::fuzz::print("expected  ", expected);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes viewed as chars
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<int> expected = enumproc::fuzz::expectedItems(bytes);

    std::istringstream whole(bytes);
    check("a string stream", enumeratedItems(whole), expected);

    enumproc::testing::TrickleBuf buf(bytes);
    std::istream trickle(&buf);
    check("a stream of one byte per read", enumeratedItems(trickle), expected);
    return 0;
}
