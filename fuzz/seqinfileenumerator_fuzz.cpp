// Fuzz target: SeqInFileEnumerator<int> on arbitrary file contents, checked item by item
// against the reader of dataformat_reference.hpp, which applies the format straight to the
// bytes.
#include "dataformat_reference.hpp"
#include "enumproc/seqinfileenumerator.hpp"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ios>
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

// One scratch file per fuzzing process, removed when the process ends normally.
class ScratchFile {
public:
    ScratchFile()
        : _path((std::filesystem::temp_directory_path() /
                 ("seqinfileenumerator_fuzz-" + std::to_string(getpid()) + ".txt"))
                    .string())
    {
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ScratchFile(ScratchFile&&) = delete;
    ScratchFile& operator=(ScratchFile&&) = delete;
    ~ScratchFile() { std::remove(_path.c_str()); }

    // Replaces the file's contents with exactly these bytes.
    void write(std::string_view bytes) const
    {
        std::ofstream out(_path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::cerr << "cannot write " << _path << '\n';
            std::abort();
        }
    }

    [[nodiscard]] const std::string& path() const { return _path; }

private:
    std::string _path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFile file;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes viewed as chars
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    file.write(bytes);
    const std::vector<int> expected = enumproc::fuzz::expectedItems(bytes);
    const std::vector<int> actual = enumeratedItems(file.path());
    if (actual != expected) {
        enumproc::fuzz::print("enumerated", actual);
        enumproc::fuzz::print("expected  ", expected);
        std::abort();
    }
    return 0;
}
