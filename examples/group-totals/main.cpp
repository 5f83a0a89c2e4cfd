// group-totals: reads records `KEY AMOUNT` (a word and an int) from standard input, in the data
// file format, and prints, for each run of consecutive records with an equal key, the key, the
// total of the amounts and the number of records; then the first group with the largest total.
// The groups come from a GroupEnumerator whose summary is a Summation over the group's records;
// the largest is a MaxSearch over the groups. Text that is no record is dropped, as the data
// file format drops it, with one warning on standard error.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/groupenumerator.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/streamenumerator.hpp"
#include "enumproc/summation.hpp"
#include "errorline.hpp"

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <ios>
#include <iostream>
#include <istream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* program = "group-totals";

// One record of the input. Read as a word, then an int that must end at white space or at the
// end of the line: `a 12x` is no record (it and the rest of its line are dropped, as text that
// is not an item is in the data file format), rather than the record `a 12` followed by a
// record that starts with `x`.
struct Record {
    std::string key;
    int amount{0};
};

std::istream& operator>>(std::istream& in, Record& r)
{
    // The amount's own extraction sets eof when it ends the line; only otherwise is there a
    // character after it to look at (a peek at the end would fail the stream).
    if (in >> r.key >> r.amount && !in.eof()) {
        const auto next = in.peek();
        if (next != std::istream::traits_type::eof() &&
            std::isspace(static_cast<unsigned char>(next)) == 0) {
            in.setstate(std::ios::failbit);
        }
    }
    return in;
}

// The summary of a group: its total, as 64 bits, and its count.
struct Totals {
    std::int64_t total{0};
    std::uint64_t count{0};
};

// A total beyond 64 bits would need some 4 billion records of large amounts in one group;
// it is an error, never a wrong total.
class OutOfRange : public std::runtime_error {
public:
    explicit OutOfRange(const std::string& key)
        : std::runtime_error("the total of " + key + " is beyond 64 bits")
    {
    }
};

class SumAndCount final : public enumproc::Summation<Record, Totals> {
public:
    explicit SumAndCount(const std::string& key) : _key(&key) {}

private:
    [[nodiscard]] Totals func(const Record& r) const final { return {r.amount, 1}; }
    [[nodiscard]] Totals neutral() const final { return {}; }
    [[nodiscard]] Totals add(const Totals& a, const Totals& b) const final
    {
        Totals sum{0, a.count + b.count};
        if (__builtin_add_overflow(a.total, b.total, &sum.total)) {
            throw OutOfRange(*_key);
        }
        return sum;
    }

    const std::string* _key;
};

using Input = enumproc::StreamEnumerator<Record>;
using Group = enumproc::Group<std::string, Totals>;

// Told its own class and the source's, so that the walk of each group's records is inlined.
class GroupTotals final
    : public enumproc::GroupEnumerator<Record, std::string, Totals, GroupTotals, Input> {
public:
    using GroupEnumerator::GroupEnumerator;

private:
    [[nodiscard]] std::string key(const Record& r) const final { return r.key; }
    [[nodiscard]] Totals summary(const std::string& groupKey, Items& items) const final
    {
        SumAndCount pr(groupKey);
        pr.addEnumerator(&items);
        pr.run();
        return pr.result();
    }
};

// Every group, in input order: standard input can be read only once.
class AllGroups final : public enumproc::Summation<Group, std::vector<Group>> {
    [[nodiscard]] Group func(const Group& g) const final { return g; }
};

// The group with the largest total; of equal totals the first.
class Largest final : public enumproc::MaxSearch<Group, std::int64_t> {
    [[nodiscard]] std::int64_t func(const Group& g) const final { return g.value.total; }
};

// The error line, "group-totals: " and what failed.
constexpr enumproc::programs::ErrorLine fail{program};

int run()
{
    std::vector<Group> groups;
    // The lines that held text that is no record, told once on standard error.
    std::uint64_t dropped = 0;
    try {
        Input records(std::cin);
        GroupTotals enor(records);
        AllGroups pr;
        pr.addEnumerator(&enor);
        pr.run();
        groups = pr.result();
        dropped = records.droppedLines();
    } catch (Input::Exceptions e) {
        // The one error of a stream: READ_ERROR. errno says why the read failed.
        const int reason = errno;
        return fail(e, "standard input", reason);
    } catch (const OutOfRange& e) {
        return fail(e.what(), 0);
    }

    for (const Group& g : groups) {
        std::cout << g.key << ' ' << g.value.total << ' ' << g.value.count << '\n';
    }
    enumproc::ArrayEnumerator<Group> enor(groups);
    Largest largest;
    largest.addEnumerator(&enor);
    largest.run();
    if (largest.found()) {
        std::cout << "largest: " << largest.optElem().key << ' ' << largest.opt() << std::endl;
    } else {
        std::cout << "largest: none" << std::endl;
    }
    if (!std::cout) {
        return fail("cannot write to standard output", errno);
    }
    if (dropped != 0) {
        std::cerr << program << ": warning: " << dropped
                  << (dropped == 1 ? " line held" : " lines held")
                  << " text that is no record, left out of the totals\n";
    }
    return 0;
}

} // namespace

int main(int argc, char* /*argv*/[])
{
    // As in stats: off, std::cin reads through a file buffer of its own, faster than through
    // C's stdio.
    std::ios::sync_with_stdio(false);
    try {
        if (argc != 1) {
            std::cerr << "usage: group-totals < FILE\n";
            return 2;
        }
        return run();
    } catch (...) {
        return fail.escaped();
    }
}
