// Reading a file of integers into a vector: the file enumerator with FileToVector against a
// plain `>>` loop on an ifstream, and against reading the file whole and parsing it with
// std::from_chars (about the fastest a program can take these bytes apart); the stream
// enumerator against the file enumerator on the same bytes; and files of one and of ten
// numbers per line, where the cost per line shows.
#include "baseline/by_hand.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "firstrepeat.hpp"
#include "options.hpp"
#include "tempdir.hpp"

#include <benchmark/benchmark.h>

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

// The shape of a generated data file's lines.
struct Shape {
    int minPerLine;
    int maxPerLine;
    bool emptyLines; // an empty line after about one line in eight
};

// The mixed file: one to twelve numbers per line and empty lines now and then.
constexpr Shape mixed{1, 12, true};
constexpr Shape onePerLine{1, 1, false};
constexpr Shape tenPerLine{10, 10, false};

// A generated data file, written once on first use and removed at exit: readItems integers
// of up to seven digits with a sign now and then, laid out in lines of the given shape.
class DataFile {
public:
    explicit DataFile(const Shape& shape)
    {
        std::mt19937 gen(7U);
        std::uniform_int_distribution<int> value(-9'999'999, 9'999'999);
        std::uniform_int_distribution<int> perLine(shape.minPerLine, shape.maxPerLine);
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
            if (shape.emptyLines && emptyLine(gen) == 0) {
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

const DataFile& dataFile(const Shape& shape)
{
    if (&shape == &onePerLine) {
        static const DataFile file(onePerLine);
        return file;
    }
    if (&shape == &tenPerLine) {
        static const DataFile file(tenPerLine);
        return file;
    }
    static const DataFile file(mixed);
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

} // namespace

// The stream enumerator over an ifstream opened as standard input is (text mode), with
// FileToVector: in read_stream_bench.cpp, so that this unit constructs one Enumerator<int>
// type only (docs/performance.md, The nested search: g++'s speculative devirtualisation).
std::vector<int> streamEnumeratorRead(const std::string& path);

namespace {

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

// The whole file in one string, then std::from_chars from token to token.
std::vector<int> fromCharsRead(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return byhand::fromCharsItems(f, std::filesystem::file_size(path));
}

// Registers read/VARIANT/CASE/items:N (read/VARIANT/items:N for the mixed file without a case
// name), VARIANT design or baseline; label, given for the design, names the row.
template <typename Read>
void registerRead(const char* variant, Read read, const Shape& shape = mixed,
                  const std::string& kase = {}, const std::string& label = {})
{
    const std::string name = std::string("read/") + variant + "/" +
                             (kase.empty() ? "" : kase + "/") +
                             "items:" + std::to_string(readItems);
    benchmark::RegisterBenchmark(name.c_str(), [=, &shape](benchmark::State& state) {
        const DataFile& file = dataFile(shape);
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
        if (!label.empty()) {
            state.SetLabel(label);
        }
    })->Unit(benchmark::kMillisecond);
}

} // namespace

void registerReadBenchmarks()
{
    const std::string n = std::to_string(readItems);
    registerRead("design", designRead, mixed, {}, "reading " + n + " integers, vs `>>` loop");
    registerRead("baseline", streamRead);
    registerRead("design", streamEnumeratorRead, mixed, "stream_enumerator",
                 "StreamEnumerator over an ifstream vs the file enumerator, " + n + " integers");
    registerRead("baseline", designRead, mixed, "stream_enumerator");
    registerRead("design", designRead, onePerLine, "one_per_line",
                 "reading " + n + " integers one per line, file enumerator vs `>>` loop");
    registerRead("baseline", streamRead, onePerLine, "one_per_line");
    registerRead("design", designRead, tenPerLine, "ten_per_line",
                 "reading " + n + " integers ten per line, file enumerator vs `>>` loop");
    registerRead("baseline", streamRead, tenPerLine, "ten_per_line");
    // The reading path against the limit: the file read whole and parsed with from_chars.
    registerRead("design", designRead, mixed, "limit_mixed",
                 "reading " + n + " integers, file enumerator vs whole file + from_chars");
    registerRead("baseline", fromCharsRead, mixed, "limit_mixed");
    registerRead("design", designRead, onePerLine, "limit_one_per_line",
                 "reading " + n +
                     " integers one per line, file enumerator vs whole file + from_chars");
    registerRead("baseline", fromCharsRead, onePerLine, "limit_one_per_line");
    registerRead("design", designRead, tenPerLine, "limit_ten_per_line",
                 "reading " + n +
                     " integers ten per line, file enumerator vs whole file + from_chars");
    registerRead("baseline", fromCharsRead, tenPerLine, "limit_ten_per_line");
}

} // namespace enumproc::bench
