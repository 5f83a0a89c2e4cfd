// Reading a file of integers into a vector: the file enumerator with FileToVector against a
// plain `>>` loop on an ifstream, and against reading the file whole and parsing it with
// std::from_chars (about the fastest a program can take these bytes apart).
#include "enumproc/seqinfileenumerator.hpp"
#include "firstrepeat.hpp"
#include "options.hpp"
#include "support/tempdir.hpp"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ios>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace enumproc::bench {
namespace {

// A generated data file, written once on first use and removed at exit: readItems integers
// of up to seven digits with a sign now and then, one to twelve per line, and an empty line
// after about one line in eight.
class DataFile {
public:
    DataFile()
    {
        std::mt19937 gen(7U);
        std::uniform_int_distribution<int> value(-9'999'999, 9'999'999);
        std::uniform_int_distribution<int> perLine(1, 12);
        std::uniform_int_distribution<int> emptyLine(0, 7);
        std::string text;
        std::size_t written = 0;
        while (written < readItems) {
            const auto k = static_cast<std::size_t>(perLine(gen));
            for (std::size_t i = 0; i < k && written < readItems; ++i, ++written) {
                const int v = value(gen);
                _sum += v;
                if (i > 0) {
                    text += ' ';
                }
                text += std::to_string(v);
            }
            text += '\n';
            if (emptyLine(gen) == 0) {
                text += '\n';
            }
        }
        _path = _dir.write("data.txt", text).string();
    }

    [[nodiscard]] const std::string& path() const { return _path; }
    [[nodiscard]] std::int64_t sum() const { return _sum; }

private:
    enumproc::testing::TempDir _dir;
    std::string _path;
    std::int64_t _sum{0};
};

const DataFile& dataFile()
{
    static const DataFile file;
    return file;
}

// The design, as first-repeat reads its data file.
std::vector<int> designRead(const std::string& path)
{
    FileToVector pr;
    SeqInFileEnumerator<int> enor(path);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}

// The plain loop, which on a well-formed file yields the same items.
std::vector<int> streamRead(const std::string& path)
{
    std::vector<int> x;
    std::ifstream f(path);
    int v = 0;
    while (f >> v) {
        x.push_back(v);
    }
    return x;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The whole file in one string, then std::from_chars from token to token.
std::vector<int> fromCharsRead(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
    f.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(f.gcount()));
    std::vector<int> x;
    // NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic): from_chars takes pointers
    const char* p = text.data();
    const char* const last = p + text.size();
    while (true) {
        while (p != last && isSpace(*p)) {
            ++p;
        }
        if (p != last && *p == '+') {
            ++p; // from_chars takes no plus sign
        }
        int v = 0;
        const auto [next, ec] = std::from_chars(p, last, v);
        if (ec != std::errc()) {
            break;
        }
        x.push_back(v);
        p = next;
    }
    // NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    return x;
}

template <typename Read>
void registerRead(const char* variant, Read read)
{
    const std::string label =
        std::string("read/") + variant + "/items:" + std::to_string(readItems);
    benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
        const DataFile& file = dataFile();
        const std::string& path = file.path();
        std::vector<int> x;
        for (auto _ : state) {
            x = read(path);
            benchmark::DoNotOptimize(x.data());
        }
        if (x.size() != readItems ||
            std::accumulate(x.begin(), x.end(), std::int64_t{0}) != file.sum()) {
            state.SkipWithError("read other items than the file holds");
        }
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(readItems));
    })->Unit(benchmark::kMillisecond);
}

} // namespace

void registerReadBenchmarks()
{
    registerRead("design", designRead);
    registerRead("stream", streamRead);
    registerRead("from_chars", fromCharsRead);
}

} // namespace enumproc::bench
