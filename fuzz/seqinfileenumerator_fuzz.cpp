// Fuzz target: SeqInFileEnumerator<int> on arbitrary file contents, checked item by item, and
// for the lines that dropped text and the items read, against the reader of
// dataformat_reference.hpp, which applies the format straight to the bytes.
#include "dataformat_reference.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "tempdir.hpp"
#include "walk.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

enumproc::fuzz::Expected enumerated(const std::string& path)
{
    enumproc::SeqInFileEnumerator<int> enor(path);
    enumproc::fuzz::Expected got;
    got.items = enumproc::testing::walk(enor);
    got.droppedLines = enor.droppedLines();
    if (enor.itemsRead() != got.items.size()) {
        std::cerr << "itemsRead() " << enor.itemsRead() << " after " << got.items.size()
                  << " items\n";
        std::abort();
    }
    return got;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One directory per fuzzing process; each input replaces the file in it.
    static const enumproc::testing::TempDir dir;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes viewed as chars
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = dir.write("input.txt", bytes).string();
    const enumproc::fuzz::Expected expected = enumproc::fuzz::expectedReading(bytes);
    const enumproc::fuzz::Expected actual = enumerated(path);
    if (actual.items != expected.items || actual.droppedLines != expected.droppedLines) {
        enumproc::fuzz::print("enumerated", actual.items);
        enumproc::fuzz::print("expected  ", expected.items);
        std::cerr << "lines that dropped text: " << actual.droppedLines << ", expected "
                  << expected.droppedLines << '\n';
        std::abort();
    }
    return 0;
}
