// The patterns in a user's program (user_program.cpp: every enumerator type in one unit, built
// as a consumer builds it), each against the hand loop or standard algorithm it replaces, over
// a million integers; and the sum of a data file and of a stream against a `>>` loop.
// bench/compare.py pairs USER-PATTERN-ENUMERATOR/design/CASE with .../baseline/CASE.
#include "user_program.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Registers pairs of benchmarks at run time and then runs them: the design half calls a pattern,
// the baseline half the loop or algorithm it is measured against. Functions of different
// signatures are first wrapped into callables that take just the vector, so registerPair can time
// every pair in the same way and compare the two answers. The shared vector from values() and a
// data file written from the same numbers supply the input. Registering only stores callables, so
// the data file has to outlive the run at the end of main. This size sets the vector's length, the
// count of numbers in the file and the n in the names.
constexpr std::size_t size = 1'000'000;
// Not among the values, which lie in [-1000, 1000], except where a case places it.
constexpr int absent = 5000;

// Values spread over [-1000, 1000] with a fixed seed; the last one is `absent`, so that a
// search or a selection for it looks at every item.
const std::vector<int>& values()
{
    // A function-local static is filled on the first call and then shared, so the timed loops
    // don't pay for generating the data and both halves of a pair see the same vector.
    static const std::vector<int> x = [] {
        std::vector<int> v(size);
        std::mt19937 gen(20261222U);
        std::uniform_int_distribution<int> value(-1000, 1000);
        for (int& e : v) {
            e = value(gen);
        }
        // This overwrites the last random draw. As 5000 exceeds the other values, it is also the
        // unique maximum, at index 999999, so a maximum search has no tie to break there.
        v.back() = absent;
        return v;
    }();
    return x;
}

// Result has to be given explicitly at the call: it can't be deduced from a lambda or function
// pointer, but once it is known both convert to std::function. Both halves are called through
// std::function, so that cost falls on either side alike.
template <typename Result>
void registerPair(const std::string& group, const std::string& label,
                  std::function<Result(const std::vector<int>&)> design,
                  std::function<Result(const std::vector<int>&)> baseline)
{
    const std::string name = "/n:" + std::to_string(size);
    // The lambda captures by copy because it runs only in RunSpecifiedBenchmarks, long after
    // registerPair's parameters are gone. With prefix "user" a full name reads
    // user-counting-interval/design/n:1000000.
    benchmark::RegisterBenchmark((group + "/design" + name).c_str(), [=](benchmark::State& state) {
        const std::vector<int>& x = values();
        // The baseline's answer is computed before the timed loop, so it doesn't count in the
        // design's time.
        const Result expected = baseline(x);
        // Starting from the expected answer means that a loop that makes no iteration isn't
        // reported as a disagreement.
        Result answer = expected;
        for (auto _ : state) {
            answer = design(x);
            // Makes the answer count as used, so that the compiler can't drop the call whose time
            // is measured.
            benchmark::DoNotOptimize(answer);
        }
        // Checks the answer of the last iteration, after timing has ended; a mismatch marks the
        // design's row as an error instead of leaving a plausible time for a wrong result.
        if (answer != expected) {
            state.SkipWithError("the pattern disagrees with the hand loop");
        }
        state.SetLabel(label);
    })->Unit(benchmark::kMicrosecond);
    // The baseline half carries neither label nor check, since the design half has already
    // compared the two answers.
    benchmark::RegisterBenchmark((group + "/baseline" + name).c_str(),
                                 [=](benchmark::State& state) {
                                     const std::vector<int>& x = values();
                                     for (auto _ : state) {
                                         Result answer = baseline(x);
                                         benchmark::DoNotOptimize(answer);
                                     }
                                 })
        ->Unit(benchmark::kMicrosecond);
}

// One pattern over the three enumerators: rows "GROUP-interval", "GROUP-array", "GROUP-own".
template <typename Result>
void registerPattern(const std::string& prefix, const std::string& build, const std::string& group,
                     const std::string& what, Result (*interval)(const std::vector<int>&),
                     Result (*array)(const std::vector<int>&),
                     Result (*own)(const std::vector<int>&),
                     Result (*baseline)(const std::vector<int>&))
{
    // The same baseline is registered again for each of the three enumerators, so every row has a
    // baseline of its own name to be divided by.
    const std::string tail = ", in a user's program (" + build + "), vs " + what;
    registerPair<Result>(prefix + "-" + group + "-interval",
                         group + " over IntervalEnumerator" + tail, interval, baseline);
    registerPair<Result>(prefix + "-" + group + "-array", group + " over ArrayEnumerator" + tail,
                         array, baseline);
    registerPair<Result>(prefix + "-" + group + "-own",
                         group + " over the user's enumerator" + tail, own, baseline);
}

// A data file of `size` numbers, ten a line, removed when the program ends.
class DataFile {
public:
    // The process id in the name keeps two runs at the same time from writing to, or removing,
    // each other's file. The stream is local to the constructor, so the file is flushed and closed
    // before path() can be asked for.
    DataFile()
        : _path(std::filesystem::temp_directory_path() /
                ("enumproc-user-bench-" + std::to_string(::getpid()) + ".txt"))
    {
        std::ofstream out(_path);
        const std::vector<int>& x = values();
        for (std::size_t i = 0; i < x.size(); ++i) {
            // Items 0 to 8 are followed by a space and item 9 by a newline, and so on. The last
            // index, 999999, also leaves remainder 9, so the file ends with a complete line.
            out << x[i] << (i % 10 == 9 ? '\n' : ' ');
        }
    }
    // The object owns the file on disk: were it copied or moved, the first destructor to run would
    // remove the file while the other object still named it.
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    DataFile(DataFile&&) = delete;
    DataFile& operator=(DataFile&&) = delete;
    ~DataFile() { std::filesystem::remove(_path); }

    [[nodiscard]] std::string path() const { return _path.string(); }

private:
    std::filesystem::path _path;
};

} // namespace

// The order matters here: the library takes its flags, the pairs are registered, the data file is
// written, and only then do the benchmarks run.
int main(int argc, char** argv)
{
    using namespace userprogram;
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv, so what is left is a mistake. Leaving
    // here comes before the data file is created.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    // The build of the unit: "user" (enumproc::enumproc only) or "user-devirtualize" (with
    // the opt-in enumproc::devirtualize); it starts every name and is said in every label.
    const std::string prefix = USER_PROGRAM_BUILD;
    const std::string build =
        prefix == "user" ? "enumproc::enumproc, -O2" : "enumproc::devirtualize, -O2";
    registerPattern<std::uint64_t>(prefix, build, "counting", "std::ranges::count_if",
                                   countInterval, countArray, countOwn, countBaseline);
    registerPattern<long long>(prefix, build, "summation", "std::accumulate", sumInterval, sumArray,
                               sumOwn, sumBaseline);
    registerPattern<int>(prefix, build, "maxsearch", "std::ranges::max_element", maxInterval,
                         maxArray, maxOwn, maxBaseline);
    // Turns a search taking a vector and a value into the one-argument form registerPair needs.
    // The value passed is 5001, which no item equals, so both sides of the pair must report a
    // failed search.
    const auto search = [](bool (*f)(const std::vector<int>&, int)) {
        return [f](const std::vector<int>& x) { return f(x, absent + 1); };
    };
    const std::string tail = ", in a user's program (" + build + "), vs std::ranges::find";
    registerPair<bool>(prefix + "-linsearch-interval", "LinSearch over IntervalEnumerator" + tail,
                       search(searchInterval), search(searchBaseline));
    registerPair<bool>(prefix + "-linsearch-array", "LinSearch over ArrayEnumerator" + tail,
                       search(searchArray), search(searchBaseline));
    registerPair<bool>(prefix + "-linsearch-own", "LinSearch over the user's enumerator" + tail,
                       search(searchOwn), search(searchBaseline));
    // The selection's answer differs in kind over the interval (an index) and over the items
    // (the item itself): each is compared with the find that gives the same.
    const auto select = [](int (*f)(const std::vector<int>&, int)) {
        return [f](const std::vector<int>& x) { return f(x, absent); };
    };
    // selectBaseline yields an index, while the selections over items yield the item, so the index
    // is looked up to make the answers comparable: index 999999 becomes 5000.
    const auto foundItem = [](const std::vector<int>& x) {
        return x[static_cast<std::size_t>(selectBaseline(x, absent))];
    };
    // Over the interval the design's answer is itself an index, so it is compared with
    // selectBaseline directly, without foundItem.
    registerPair<int>(prefix + "-selection-interval", "Selection over IntervalEnumerator" + tail,
                      select(selectInterval), select(selectBaseline));
    registerPair<int>(prefix + "-selection-array", "Selection over ArrayEnumerator" + tail,
                      select(selectArray), foundItem);
    registerPair<int>(prefix + "-selection-own", "Selection over the user's enumerator" + tail,
                      select(selectOwn), foundItem);

    // Over an IndexedEnumerator of an ArrayEnumerator: rows "GROUP-indexed".
    const std::string indexedTail = " over IndexedEnumerator, in a user's program (" + build + ")";
    registerPair<std::uint64_t>(prefix + "-counting-indexed",
                                "counting" + indexedTail + ", vs std::ranges::count_if",
                                countIndexed, countBaseline);
    registerPair<long long>(prefix + "-summation-indexed",
                            "summation" + indexedTail + ", vs std::accumulate", sumIndexed,
                            sumBaseline);
    // The answers compared are positions, not values. That is well defined because the maximum,
    // 5000, stands in one place only.
    registerPair<std::uint64_t>(prefix + "-maxsearch-indexed",
                                "maxsearch with position" + indexedTail +
                                    ", vs std::ranges::max_element - begin",
                                maxIndexed, maxIndexBaseline);
    // The counterpart of search for functions that answer with a position. As 5001 is absent, the
    // pair agrees only if both functions return the same number for "not found".
    const auto searchIndex = [](std::uint64_t (*f)(const std::vector<int>&, int)) {
        return [f](const std::vector<int>& x) { return f(x, absent + 1); };
    };
    registerPair<std::uint64_t>(prefix + "-linsearch-indexed",
                                "LinSearch with position" + indexedTail +
                                    ", vs std::ranges::find - begin",
                                searchIndex(searchIndexed), searchIndex(searchIndexBaseline));

    // The same problems run from the user's generic helper runOf(problem, enumerator): rows
    // "GROUP-ENUMERATOR-helper", against the same baselines.
    const auto helperTail = [&build](const std::string& what) {
        return ", run from a generic helper, in a user's program (" + build + "), vs " + what;
    };
    // Takes the answer type from the design, so callers needn't name it. The call inside decltype
    // is never evaluated: registering a row runs neither the design nor values().
    const auto registerHelper = [&](const std::string& group, const std::string& enumerator,
                                    const std::string& what, const auto& design,
                                    const auto& baseline) {
        using Result = decltype(design(values()));
        registerPair<Result>(prefix + "-" + group + "-" + enumerator + "-helper",
                             group + " over " + enumerator + helperTail(what), design, baseline);
    };
    registerHelper("counting", "interval", "std::ranges::count_if", countIntervalByHelper,
                   countBaseline);
    registerHelper("counting", "array", "std::ranges::count_if", countArrayByHelper, countBaseline);
    registerHelper("counting", "own", "std::ranges::count_if", countOwnByHelper, countBaseline);
    registerHelper("summation", "interval", "std::accumulate", sumIntervalByHelper, sumBaseline);
    registerHelper("summation", "array", "std::accumulate", sumArrayByHelper, sumBaseline);
    registerHelper("summation", "own", "std::accumulate", sumOwnByHelper, sumBaseline);
    registerHelper("maxsearch", "interval", "std::ranges::max_element", maxIntervalByHelper,
                   maxBaseline);
    registerHelper("maxsearch", "array", "std::ranges::max_element", maxArrayByHelper, maxBaseline);
    registerHelper("maxsearch", "own", "std::ranges::max_element", maxOwnByHelper, maxBaseline);
    // registerHelper calls its design with the vector alone, so the two-argument searches pass
    // through search first.
    registerHelper("linsearch", "interval", "std::ranges::find", search(searchIntervalByHelper),
                   search(searchBaseline));
    registerHelper("linsearch", "array", "std::ranges::find", search(searchArrayByHelper),
                   search(searchBaseline));
    registerHelper("linsearch", "own", "std::ranges::find", search(searchOwnByHelper),
                   search(searchBaseline));
    // This design answers with a position, hence maxIndexBaseline instead of the maxBaseline of
    // the three rows before.
    registerHelper("maxsearch", "indexed", "std::ranges::max_element - begin", maxIndexedByHelper,
                   maxIndexBaseline);

    // Totals per group of 64 positions through a GroupEnumerator against a hand loop.
    registerPair<long long>(prefix + "-groups-totals",
                            "GroupEnumerator, a Summation per group of 64 positions, in a "
                            "user's program (" +
                                build + "), vs hand loop",
                            groupTotals, groupTotalsBaseline);

    // Writing the file makes the first call of values(), so the vector too is ready before any
    // benchmark starts. As a local of main, the file exists until main returns, after the run.
    const DataFile file;
    const std::string path = file.path();
    const std::string readTail = ", " + std::to_string(size) +
                                 " integers ten a line, in a user's program (" + build +
                                 "), vs `>>` loop";
    // Fits a function of a file path to registerPair's signature; the vector is ignored. The inner
    // lambda holds its own copy of path, which keeps the c_str() pointer valid for the call. Since
    // f gets only the path, opening the file falls within the timed iteration.
    const auto reader = [path](long long (*f)(const char*)) {
        return [path, f](const std::vector<int>&) { return f(path.c_str()); };
    };
    registerPair<long long>(prefix + "-read-file", "Summation over SeqInFileEnumerator" + readTail,
                            reader(sumFile), reader(sumReadBaseline));
    registerPair<long long>(prefix + "-read-stream", "Summation over StreamEnumerator" + readTail,
                            reader(sumStream), reader(sumReadBaseline));
    // Everything registered above executes here, while file is still in scope.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
