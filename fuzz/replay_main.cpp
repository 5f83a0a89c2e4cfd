// The driver that replays a fuzz target's corpus without libFuzzer, so that any compiler (g++
// in the default preset) runs every corpus input through the target: each file named on the
// command line, and every file under each directory named, in name order, once. The target
// aborts on the first difference from its reference; the name of the input is printed first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& path)
{
    std::vector<std::filesystem::path> inputs;
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
        std::sort(inputs.begin(), inputs.end());
    } else {
        inputs.push_back(path);
    }
    return inputs;
}

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    if (in.bad() || !std::filesystem::is_regular_file(file)) {
        throw std::ios::failure("cannot read " + file.string());
    }
    return bytes;
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        const std::span args(argv, static_cast<std::size_t>(argc));
        if (args.size() < 2) {
            std::cerr << "usage: " << args[0] << " FILE-OR-DIRECTORY...\n";
            return 2;
        }
        std::size_t count = 0;
        for (const char* arg : args.subspan(1)) {
            for (const auto& file : inputsOf(arg)) {
                std::cout << file.string() << std::endl;
                const std::vector<std::uint8_t> bytes = bytesOf(file);
                (void)LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
                ++count;
            }
        }
        if (count == 0) {
            std::cerr << "no input to replay\n";
            return 1;
        }
        std::cout << count << " inputs replayed\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
