// Fuzz target: SeqInFileEnumerator<int> on arbitrary file contents, checked item by item
// against the reader of dataformat_reference.hpp, which applies the format straight to the
// bytes.
#include "dataformat_reference.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "support/tempdir.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<int> enumeratedItems(const std::string& path)
{
    enumproc::SeqInFileEnumerator<int> enor(path);
    std::vector<int> items;
    for (enor.first(); !enor.end(); enor.next()) {
        items.push_back(enor.current());
    }
    return items;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One directory per fuzzing process; each input replaces the file in it.
    static const enumproc::testing::TempDir dir;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes viewed as chars
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = dir.write("input.txt", bytes).string();
    const std::vector<int> expected = enumproc::fuzz::expectedItems(bytes);
    const std::vector<int> actual = enumeratedItems(path);
    if (actual != expected) {
        enumproc::fuzz::print("enumerated", actual);
        enumproc::fuzz::print("expected  ", expected);
        std::abort();
    }
    return 0;
}
