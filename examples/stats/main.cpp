// stats: reads integers from standard input, in the data file format, and prints their count,
// sum, minimum and maximum (with positions), the count of negatives and the first number
// above a threshold given as the argument. Each figure is one pattern of the library.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/counting.hpp"
#include "enumproc/datafileerrors.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/procedure.hpp"
#include "enumproc/selection.hpp"
#include "enumproc/streamenumerator.hpp"
#include "enumproc/summation.hpp"
#include "errorline.hpp"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstddef>
#include <exception>
#include <ios>
#include <iostream>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr const char* program = "stats";

// Standard input into a vector: it can be read only once, and every other figure walks it.
class ReadAll final : public enumproc::Summation<int, std::vector<int>> {
    [[nodiscard]] int func(const int& e) const final { return e; }
};

class CountAll final : public enumproc::Counting<int> {
    [[nodiscard]] bool cond(const int& /*e*/) const final { return true; }
};

class CountNegatives final : public enumproc::Counting<int> {
    [[nodiscard]] bool cond(const int& e) const final { return e < 0; }
};

// A long long, so that adding up many large ints does not overflow; neutral() and add() are
// the defaults, 0 and a + b.
class Sum final : public enumproc::Summation<int, long long> {
    [[nodiscard]] long long func(const int& e) const final { return e; }
};

// The extremes walk the indices, so that optElem() is where the number stands; ties keep
// the earliest.
template <typename Compare>
class Extreme final : public enumproc::MaxSearch<int, int, Compare> {
public:
    explicit Extreme(const std::vector<int>& x) : _x(&x) {}

private:
    [[nodiscard]] int func(const int& i) const final { return (*_x)[static_cast<std::size_t>(i)]; }
    const std::vector<int>* _x;
};

// The first index whose number is above the threshold.
class FirstAbove final : public enumproc::Selection<int> {
public:
    FirstAbove(const std::vector<int>& x, int threshold) : _x(&x), _threshold(threshold) {}

private:
    [[nodiscard]] bool cond(const int& i) const final
    {
        return (*_x)[static_cast<std::size_t>(i)] > _threshold;
    }
    const std::vector<int>* _x;
    int _threshold;
};

template <typename P, typename Enor>
P& runOver(P& pr, Enor& enor)
{
    pr.addEnumerator(&enor);
    pr.run();
    return pr;
}

// A number and its position, counted from 1 in input order.
std::string at(int value, int index)
{
    return std::to_string(value) + " at position " + std::to_string(index + 1);
}

template <typename Compare>
std::string extreme(const std::vector<int>& x, enumproc::IntervalEnumerator& indices)
{
    Extreme<Compare> pr(x);
    runOver(pr, indices);
    return pr.found() ? at(pr.opt(), pr.optElem()) : "none";
}

std::string firstAbove(const std::vector<int>& x, enumproc::IntervalEnumerator& indices,
                       int threshold)
{
    FirstAbove pr(x, threshold);
    try {
        runOver(pr, indices);
    } catch (FirstAbove::Exceptions e) {
        if (e == FirstAbove::NOT_FOUND) {
            return "none";
        }
        throw;
    }
    return at(x[static_cast<std::size_t>(pr.result())], pr.result());
}

// The error line, "stats: " and what failed.
constexpr enumproc::programs::ErrorLine fail{program};

int run(int threshold)
{
    using Input = enumproc::StreamEnumerator<int>;
    std::vector<int> x;
    try {
        Input enor(std::cin);
        ReadAll pr;
        x = runOver(pr, enor).result();
    } catch (Input::Exceptions e) {
        // The one error of a stream: READ_ERROR, "cannot read". errno says why the read failed.
        const int reason = errno;
        return fail(e, "standard input", reason);
    }
    // The indices 0 .. x.size() - 1 must fit in an int.
    if (x.size() > static_cast<std::size_t>(INT_MAX)) {
        return fail("too many numbers", 0);
    }
    const int last = static_cast<int>(x.size()) - 1;
    enumproc::ArrayEnumerator<int> numbers(x);
    enumproc::IntervalEnumerator indices(0, last);

    CountAll count;
    Sum sum;
    CountNegatives negatives;
    std::cout << "count: " << runOver(count, numbers).result() << '\n';
    std::cout << "sum: " << runOver(sum, numbers).result() << '\n';
    std::cout << "minimum: " << extreme<enumproc::Less<int>>(x, indices) << '\n';
    std::cout << "maximum: " << extreme<enumproc::Greater<int>>(x, indices) << '\n';
    std::cout << "negatives: " << runOver(negatives, numbers).result() << '\n';
    std::cout << "first above " << threshold << ": " << firstAbove(x, indices, threshold)
              << std::endl;
    if (!std::cout) {
        return fail("cannot write to standard output", errno);
    }
    return 0;
}

// The whole argument as an int, with an optional sign; nothing else is a threshold.
bool parseThreshold(std::string_view text, int& value)
{
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    return ec == std::errc{} && end == last;
}

} // namespace

int main(int argc, char* argv[])
{
    // Off, std::cin reads through a file buffer of its own, faster than through C's stdio. A
    // failed read (input that is a directory, an I/O error) is a READ_ERROR either way: through
    // stdio the reader asks stdin's error indicator.
    std::ios::sync_with_stdio(false);
    try {
        const std::span args(argv, static_cast<std::size_t>(argc));
        int threshold = 0;
        if (args.size() != 2 || !parseThreshold(args[1], threshold)) {
            std::cerr << "usage: stats THRESHOLD < FILE\n";
            return 2;
        }
        return run(threshold);
    } catch (...) {
        return fail.escaped();
    }
}
