// The problem classes of first-repeat: which element of a sequence is the first to repeat
// an earlier one. Two linear searches nested one in the other, and a copy into a vector.
#pragma once

#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/summation.hpp"

#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

// Copies every item of an enumeration, in order, into its result vector.
class FileToVector final : public enumproc::Summation<int, std::vector<int>> {
private:
    [[nodiscard]] int func(const int& e) const final { return e; }
};

// The inner search: is there an index j, walked by its enumerator, with x[j] == x[i]?
// Walked over 0 .. i-1 it stops at the earliest equal element.
class Belsokeres final : public enumproc::LinSearch<int, false> {
public:
    Belsokeres(std::vector<int> x, int i) : _x(std::move(x)), _i(i) {}

    // Unchecked subscripts: the enumerator keeps j and the caller keeps i inside _x.
    [[nodiscard]] bool cond(const int& j) const final
    {
        return _x[static_cast<std::size_t>(_i)] == _x[static_cast<std::size_t>(j)];
    }

private:
    std::vector<int> _x;
    int _i;
};

// The outer search: the first index i, walked by its enumerator, whose element equals some
// earlier element. Walked over 1 .. n-1, elem() is that index (not the element's value).
class Kulsokeres final : public enumproc::LinSearch<int, false> {
public:
    explicit Kulsokeres(std::vector<int> x) : _x(std::move(x)) {}

    // Runs one inner search over the indices before i, which reads x[0..i] only, so that is
    // all it gets: a copy of the whole sequence would make the time grow with i * n instead of
    // i * i (and, above malloc's mmap threshold, map and fault in every copy). Kept out of line
    // so that the guards read the loop that runs under its own name:
    // perf.nestedSearchInlined, perf.nestedSearchLoopInOneLine.
    [[nodiscard, gnu::noinline]] bool cond(const int& i) const final
    {
        const auto last = std::next(_x.begin(), static_cast<std::ptrdiff_t>(i) + 1);
        Belsokeres pr(std::vector<int>(_x.begin(), last), i);
        enumproc::IntervalEnumerator enor(0, i - 1);
        pr.addEnumerator(&enor);
        pr.run();
        return pr.found();
    }

private:
    std::vector<int> _x;
};

// The outer search wired as first-repeat runs it: Kulsokeres over IntervalEnumerator(1, n-1).
// The index of the first element of x that equals an earlier one, or none. x must hold at
// most INT_MAX elements (its indices are ints). For tests, benchmarks and the fuzz target,
// so that they check the program's own search; main writes the same wiring out.
[[nodiscard]] inline std::optional<int> firstRepeatIndex(const std::vector<int>& x)
{
    Kulsokeres pr(x);
    enumproc::IntervalEnumerator enor(1, static_cast<int>(x.size()) - 1);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.found() ? std::optional<int>(pr.elem()) : std::nullopt;
}
