// The user's translation unit of user_program.hpp: every enumerator of the library is used
// here, so that no compiler can take any of them for the only one. Each function is kept out
// of line so that the perf guard finds its loop under its own name.
#include "user_program.hpp"

#include "enumproc/arrayenumerator.hpp"
#include "enumproc/counting.hpp"
#include "enumproc/enumeratorview.hpp"
#include "enumproc/groupenumerator.hpp"
#include "enumproc/indexedenumerator.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/rangeenumerator.hpp"
#include "enumproc/selection.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "enumproc/streamenumerator.hpp"
#include "enumproc/summation.hpp"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <numeric>
#include <string>

namespace userprogram {
namespace {

// The user's own enumerator: the items of a vector, walked by iterator.
class VectorWalk final : public enumproc::Enumerator<int> {
public:
    // Copies iterators, not items: the vector must outlive the walk, and an insertion that
    // reallocates it would leave all three iterators dangling.
    explicit VectorWalk(const std::vector<int>& x) : _begin(x.begin()), _end(x.end()), _pos(_begin)
    {
    }
    // Goes back to the stored start, so one walk can be run again. For an empty vector _begin
    // equals _end, and end() holds at once.
    void first() override { _pos = _begin; }
    // Needs end() to be false, as does current(): stepping or reading at the past-the-end iterator
    // is undefined, and neither method checks for it.
    void next() override { ++_pos; }
    [[nodiscard]] bool end() const override { return _pos == _end; }
    [[nodiscard]] int current() const override { return *_pos; }

private:
    // Must stay declared before _pos: members are initialized in declaration order, and the
    // constructor sets _pos from _begin.
    std::vector<int>::const_iterator _begin;
    std::vector<int>::const_iterator _end;
    std::vector<int>::const_iterator _pos;
};

// Over an index (the interval): the item at that index.
int atIndex(const std::vector<int>& x, int j) { return x[static_cast<std::size_t>(j)]; }

// Zero does not count as positive: {-1, 0, 3} gives 1. The lambda in countBaseline makes the same
// strict comparison and has to change along with this one.
class CountPositive final : public enumproc::Counting<int> {
    [[nodiscard]] bool cond(const int& e) const override { return e > 0; }
};
// The elements here are positions and only the test looks at the items: for {4, -2, 7} the
// positions 0 and 2 pass, so the count is 2.
class CountPositiveAt final : public enumproc::Counting<int> {
public:
    // Stores the address only, so the vector has to outlive the problem object; a temporary passed
    // here would leave _x dangling.
    explicit CountPositiveAt(const std::vector<int>& x) : _x(&x) {}

private:
    // atIndex() does no bounds check, so j must lie in 0 .. x.size() - 1, which is the interval
    // that indices() builds.
    [[nodiscard]] bool cond(const int& j) const override { return atIndex(*_x, j) > 0; }
    const std::vector<int>* _x;
};

// Each item is widened to long long before it is added, so the total may exceed the range of int:
// 2,000,000,000 twice gives 4,000,000,000.
class Sum final : public enumproc::Summation<int, long long> {
    [[nodiscard]] long long func(const int& e) const override { return e; }
    // The identity of add(): a fold that starts from 0 holds nothing but what func() contributed.
    [[nodiscard]] long long neutral() const override { return 0; }
    [[nodiscard]] long long add(const long long& a, const long long& b) const override
    {
        return a + b;
    }
};
// Sums the items at whatever positions it is fed: the whole vector in sumInterval, but one group's
// positions in Totals::summary and TotalsPlain::summary, where the result is that group's total.
class SumAt final : public enumproc::Summation<int, long long> {
public:
    explicit SumAt(const std::vector<int>& x) : _x(&x) {}

private:
    [[nodiscard]] long long func(const int& j) const override { return atIndex(*_x, j); }
    [[nodiscard]] long long neutral() const override { return 0; }
    [[nodiscard]] long long add(const long long& a, const long long& b) const override
    {
        return a + b;
    }
    const std::vector<int>* _x;
};

class Maximum final : public enumproc::MaxSearch<int> {
    [[nodiscard]] int func(const int& e) const override { return e; }
};
// Positions are the elements, items the values compared: for {3, 9, 5} the positions 0, 1, 2 map
// to 3, 9, 5, and the optimum that maxInterval returns is 9, not position 1.
class MaximumAt final : public enumproc::MaxSearch<int> {
public:
    explicit MaximumAt(const std::vector<int>& x) : _x(&x) {}

private:
    [[nodiscard]] int func(const int& j) const override { return atIndex(*_x, j); }
    const std::vector<int>* _x;
};

// Compares by item alone, while the winning element still carries its position, which maxIndexed
// reads. The value type is named separately because it differs from the element type.
class MaximumOfIndexed final : public enumproc::MaxSearch<enumproc::Indexed<int>, int> {
    [[nodiscard]] int func(const enumproc::Indexed<int>& e) const override { return e.item; }
};
class CountPositiveIndexed final : public enumproc::Counting<enumproc::Indexed<int>> {
    [[nodiscard]] bool cond(const enumproc::Indexed<int>& e) const override { return e.item > 0; }
};
// Defines func() only and takes neutral() and add() from the base class, where Sum overrides both.
class SumIndexed final : public enumproc::Summation<enumproc::Indexed<int>, long long> {
    [[nodiscard]] long long func(const enumproc::Indexed<int>& e) const override { return e.item; }
};
class FindIndexed final : public enumproc::LinSearch<enumproc::Indexed<int>> {
public:
    explicit FindIndexed(int v) : _v(v) {}

private:
    [[nodiscard]] bool cond(const enumproc::Indexed<int>& e) const override { return e.item == _v; }
    int _v;
};

// The groups of 64 consecutive positions, each summed up by a Summation over its positions.
// The group enumerator is told this class (final) and the source's class.
class Totals final
    : public enumproc::GroupEnumerator<int, int, long long, Totals, enumproc::IntervalEnumerator> {
public:
    // Takes the positions by reference and keeps the address of x, so the caller must keep both
    // alive while groups are drawn; groupTotals does so by declaring positions first.
    Totals(enumproc::IntervalEnumerator& positions, const std::vector<int>& x)
        : GroupEnumerator(positions), _x(&x)
    {
    }

private:
    // Integer division gives 64 neighbours one key: 0 .. 63 map to 0 and 64 .. 127 to 1. Positions
    // arrive in ascending order, so equal keys are adjacent. They must not be negative, since
    // division truncates towards zero and -63 .. -1 would join group 0.
    [[nodiscard]] int key(const int& j) const override { return j / 64; }
    [[nodiscard]] long long summary(const int& /*groupKey*/, Items& items) const override
    {
        // A new problem for each group, so no total carries over from the one before. It is a
        // SumAt and not a Sum because items yields positions. The key is left out here, as
        // KeyTimesTotal multiplies it in later.
        SumAt total(*_x);
        total.addEnumerator(&items);
        total.run();
        return total.result();
    }
    const std::vector<int>* _x;
};
// The same in the plain form, which names neither class.
class TotalsPlain final : public enumproc::GroupEnumerator<int, int, long long> {
public:
    // Accepts the source as a plain Enumerator<int>, so other int enumerators would fit too,
    // whereas Totals takes an IntervalEnumerator only.
    TotalsPlain(enumproc::Enumerator<int>& positions, const std::vector<int>& x)
        : GroupEnumerator(positions), _x(&x)
    {
    }

private:
    // The group size 64 also stands in Totals::key and groupTotalsBaseline; the three must change
    // together, or the totals no longer agree.
    [[nodiscard]] int key(const int& j) const override { return j / 64; }
    [[nodiscard]] long long summary(const int& /*groupKey*/, Items& items) const override
    {
        SumAt total(*_x);
        total.addEnumerator(&items);
        total.run();
        return total.result();
    }
    const std::vector<int>* _x;
};
// Folds the groups, not the items: totals 10 and 7 under keys 0 and 1 give 0 * 10 + 1 * 7 = 7.
// Group 0 therefore adds nothing, whatever its total.
class KeyTimesTotal final : public enumproc::Summation<enumproc::Group<int, long long>, long long> {
    [[nodiscard]] long long func(const enumproc::Group<int, long long>& g) const override
    {
        return g.key * g.value;
    }
};

// The user's generic helper: attaches the enumerator and runs the problem.
template <class P, class E>
void runOf(P& pr, E& enor)
{
    // P and E are deduced, so the call is made with the concrete classes of both objects, as in
    // the functions that attach directly. The problem receives a pointer: enor must be attached
    // before run() and stay alive through it.
    pr.addEnumerator(&enor);
    pr.run();
}

class Find final : public enumproc::LinSearch<int> {
public:
    explicit Find(int v) : _v(v) {}

private:
    [[nodiscard]] bool cond(const int& e) const override { return e == _v; }
    int _v;
};
class FindAt final : public enumproc::LinSearch<int> {
public:
    FindAt(const std::vector<int>& x, int v) : _x(&x), _v(v) {}

private:
    [[nodiscard]] bool cond(const int& j) const override { return atIndex(*_x, j) == _v; }
    const std::vector<int>* _x;
    int _v;
};

// Meant for a v that does occur: the select functions take result() without first asking whether
// anything was found.
class Select final : public enumproc::Selection<int> {
public:
    explicit Select(int v) : _v(v) {}

private:
    [[nodiscard]] bool cond(const int& e) const override { return e == _v; }
    int _v;
};
// Selects a position where Select selects an item: for {8, 5, 5} and v = 5, selectInterval gives 1
// and selectArray gives 5.
class SelectAt final : public enumproc::Selection<int> {
public:
    SelectAt(const std::vector<int>& x, int v) : _x(&x), _v(v) {}

private:
    [[nodiscard]] bool cond(const int& j) const override { return atIndex(*_x, j) == _v; }
    const std::vector<int>* _x;
    int _v;
};

// Both bounds belong to the interval: three items give 0 .. 2. An empty vector gives 0 .. -1,
// whose upper bound lies below the lower one.
enumproc::IntervalEnumerator indices(const std::vector<int>& x)
{
    // The size becomes an int before 1 is subtracted, so that an empty vector yields -1 and not a
    // wrapped unsigned value. The size must therefore fit in an int.
    return {0, static_cast<int>(x.size()) - 1};
}

} // namespace

[[gnu::noinline]] std::uint64_t countInterval(const std::vector<int>& x)
{
    // The problem and its enumerator are locals made anew on each call, so no state passes from
    // one call to the next, and the attached pointer stays valid until the result is read.
    CountPositiveAt pr(x);
    enumproc::IntervalEnumerator enor = indices(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}
[[gnu::noinline]] std::uint64_t countArray(const std::vector<int>& x)
{
    CountPositive pr;
    enumproc::ArrayEnumerator<int> enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}
[[gnu::noinline]] std::uint64_t countOwn(const std::vector<int>& x)
{
    CountPositive pr;
    // CountPositive is the same class as in countArray: the problem depends on the element type
    // int and not on which enumerator supplies it.
    VectorWalk enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}
[[gnu::noinline]] std::uint64_t countBaseline(const std::vector<int>& x)
{
    // count_if returns a signed difference type; a count is never negative, so the cast keeps its
    // value.
    return static_cast<std::uint64_t>(std::ranges::count_if(x, [](int e) { return e > 0; }));
}

[[gnu::noinline]] long long sumInterval(const std::vector<int>& x)
{
    SumAt pr(x);
    enumproc::IntervalEnumerator enor = indices(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}
[[gnu::noinline]] long long sumArray(const std::vector<int>& x)
{
    Sum pr;
    enumproc::ArrayEnumerator<int> enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}
[[gnu::noinline]] long long sumOwn(const std::vector<int>& x)
{
    Sum pr;
    VectorWalk enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}
[[gnu::noinline]] long long sumBaseline(const std::vector<int>& x)
{
    // accumulate adds in the type of its initial value: 0LL makes that long long, while a plain 0
    // would add up in int.
    return std::accumulate(x.begin(), x.end(), 0LL);
}

[[gnu::noinline]] int maxInterval(const std::vector<int>& x)
{
    MaximumAt pr(x);
    enumproc::IntervalEnumerator enor = indices(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.opt();
}
[[gnu::noinline]] int maxArray(const std::vector<int>& x)
{
    Maximum pr;
    enumproc::ArrayEnumerator<int> enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.opt();
}
[[gnu::noinline]] int maxOwn(const std::vector<int>& x)
{
    Maximum pr;
    VectorWalk enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.opt();
}
[[gnu::noinline]] int maxBaseline(const std::vector<int>& x)
{
    // For an empty vector max_element returns the end iterator, which must not be dereferenced;
    // hence the precondition that x has an item.
    return *std::ranges::max_element(x);
}

[[gnu::noinline]] bool searchInterval(const std::vector<int>& x, int v)
{
    FindAt pr(x, v);
    enumproc::IntervalEnumerator enor = indices(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.found();
}
[[gnu::noinline]] bool searchArray(const std::vector<int>& x, int v)
{
    Find pr(v);
    enumproc::ArrayEnumerator<int> enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.found();
}
[[gnu::noinline]] bool searchOwn(const std::vector<int>& x, int v)
{
    Find pr(v);
    VectorWalk enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.found();
}
[[gnu::noinline]] bool searchBaseline(const std::vector<int>& x, int v)
{
    return std::ranges::find(x, v) != x.end();
}

[[gnu::noinline]] int selectInterval(const std::vector<int>& x, int v)
{
    SelectAt pr(x, v);
    enumproc::IntervalEnumerator enor = indices(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}
[[gnu::noinline]] int selectArray(const std::vector<int>& x, int v)
{
    Select pr(v);
    enumproc::ArrayEnumerator<int> enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    // The result is the item found, so it equals v; selectInterval and selectBaseline return a
    // position instead and cannot be compared with this.
    return pr.result();
}
[[gnu::noinline]] int selectOwn(const std::vector<int>& x, int v)
{
    Select pr(v);
    VectorWalk enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}
[[gnu::noinline]] int selectBaseline(const std::vector<int>& x, int v)
{
    // If v were absent, find would return the end and this would be x.size(), a position that
    // holds no item.
    return static_cast<int>(std::ranges::find(x, v) - x.begin());
}

[[gnu::noinline]] long long sumRange(const std::vector<int>& x)
{
    Sum pr;
    enumproc::RangeEnumerator enor(x);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}
[[gnu::noinline]] std::uint64_t maxIndexed(const std::vector<int>& x)
{
    MaximumOfIndexed pr;
    enumproc::ArrayEnumerator<int> items(x);
    enumproc::IndexedEnumerator enor(items);
    pr.addEnumerator(&enor);
    pr.run();
    // Reads the winning element for its index; opt() would give the greatest item's value instead.
    return pr.optElem().index;
}

[[gnu::noinline]] std::uint64_t countIndexed(const std::vector<int>& x)
{
    CountPositiveIndexed pr;
    enumproc::ArrayEnumerator<int> items(x);
    enumproc::IndexedEnumerator enor(items);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}
[[gnu::noinline]] std::uint64_t countIndexedThroughBase(const std::vector<int>& x)
{
    CountPositiveIndexed pr;
    enumproc::ArrayEnumerator<int> items(x);
    // The explicit <int> is the whole difference from countIndexed. Without it the source's class
    // would be deduced and both functions would measure the same thing.
    enumproc::IndexedEnumerator<int> enor(items);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}
[[gnu::noinline]] long long sumIndexed(const std::vector<int>& x)
{
    SumIndexed pr;
    enumproc::ArrayEnumerator<int> items(x);
    enumproc::IndexedEnumerator enor(items);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}
[[gnu::noinline]] std::uint64_t searchIndexed(const std::vector<int>& x, int v)
{
    FindIndexed pr(v);
    enumproc::ArrayEnumerator<int> items(x);
    enumproc::IndexedEnumerator enor(items);
    pr.addEnumerator(&enor);
    pr.run();
    // The element is read only after a successful search. Otherwise x.size() is returned, which is
    // also what searchIndexBaseline gets from the end iterator: 3 for three items without v.
    return pr.found() ? pr.elem().index : x.size();
}
[[gnu::noinline]] std::uint64_t maxIndexBaseline(const std::vector<int>& x)
{
    // Among equal greatest items max_element returns the first: {2, 9, 9} gives 1. maxIndexed must
    // break ties the same way to agree.
    return static_cast<std::uint64_t>(std::ranges::max_element(x) - x.begin());
}
[[gnu::noinline]] std::uint64_t searchIndexBaseline(const std::vector<int>& x, int v)
{
    return static_cast<std::uint64_t>(std::ranges::find(x, v) - x.begin());
}

[[gnu::noinline]] std::uint64_t countIntervalByHelper(const std::vector<int>& x)
{
    CountPositiveAt pr(x);
    enumproc::IntervalEnumerator enor = indices(x);
    // The same problem and enumerator as in countInterval; what differs is that attaching and
    // running happen inside runOf.
    runOf(pr, enor);
    return pr.result();
}
[[gnu::noinline]] std::uint64_t countArrayByHelper(const std::vector<int>& x)
{
    CountPositive pr;
    enumproc::ArrayEnumerator<int> enor(x);
    runOf(pr, enor);
    return pr.result();
}
[[gnu::noinline]] std::uint64_t countOwnByHelper(const std::vector<int>& x)
{
    CountPositive pr;
    VectorWalk enor(x);
    runOf(pr, enor);
    return pr.result();
}
[[gnu::noinline]] long long sumIntervalByHelper(const std::vector<int>& x)
{
    SumAt pr(x);
    enumproc::IntervalEnumerator enor = indices(x);
    runOf(pr, enor);
    return pr.result();
}
[[gnu::noinline]] long long sumArrayByHelper(const std::vector<int>& x)
{
    Sum pr;
    enumproc::ArrayEnumerator<int> enor(x);
    runOf(pr, enor);
    return pr.result();
}
[[gnu::noinline]] long long sumOwnByHelper(const std::vector<int>& x)
{
    Sum pr;
    VectorWalk enor(x);
    runOf(pr, enor);
    return pr.result();
}
[[gnu::noinline]] int maxIntervalByHelper(const std::vector<int>& x)
{
    MaximumAt pr(x);
    enumproc::IntervalEnumerator enor = indices(x);
    runOf(pr, enor);
    return pr.opt();
}
[[gnu::noinline]] int maxArrayByHelper(const std::vector<int>& x)
{
    Maximum pr;
    enumproc::ArrayEnumerator<int> enor(x);
    runOf(pr, enor);
    return pr.opt();
}
[[gnu::noinline]] int maxOwnByHelper(const std::vector<int>& x)
{
    Maximum pr;
    VectorWalk enor(x);
    runOf(pr, enor);
    return pr.opt();
}
[[gnu::noinline]] bool searchIntervalByHelper(const std::vector<int>& x, int v)
{
    FindAt pr(x, v);
    enumproc::IntervalEnumerator enor = indices(x);
    runOf(pr, enor);
    return pr.found();
}
[[gnu::noinline]] bool searchArrayByHelper(const std::vector<int>& x, int v)
{
    Find pr(v);
    enumproc::ArrayEnumerator<int> enor(x);
    runOf(pr, enor);
    return pr.found();
}
[[gnu::noinline]] bool searchOwnByHelper(const std::vector<int>& x, int v)
{
    Find pr(v);
    VectorWalk enor(x);
    runOf(pr, enor);
    return pr.found();
}
[[gnu::noinline]] std::uint64_t maxIndexedByHelper(const std::vector<int>& x)
{
    MaximumOfIndexed pr;
    enumproc::ArrayEnumerator<int> items(x);
    enumproc::IndexedEnumerator enor(items);
    runOf(pr, enor);
    // The problem was attached to enor inside runOf, but both objects belong to this function, so
    // they are still alive when the element is read.
    return pr.optElem().index;
}

[[gnu::noinline]] long long groupTotals(const std::vector<int>& x)
{
    // positions, groups and pr each build on the one before, and locals are destroyed in reverse
    // order, so none outlives what it refers to.
    enumproc::IntervalEnumerator positions = indices(x);
    Totals groups(positions, x);
    KeyTimesTotal pr;
    pr.addEnumerator(&groups);
    // Two folds are nested here: this one runs over the groups, and each group's value comes from
    // the SumAt run in Totals::summary.
    pr.run();
    return pr.result();
}
[[gnu::noinline]] long long groupTotalsPlain(const std::vector<int>& x)
{
    enumproc::IntervalEnumerator positions = indices(x);
    TotalsPlain groups(positions, x);
    KeyTimesTotal pr;
    pr.addEnumerator(&groups);
    pr.run();
    return pr.result();
}
[[gnu::noinline]] long long groupTotalsBaseline(const std::vector<int>& x)
{
    long long result = 0;
    for (std::size_t start = 0; start < x.size(); start += 64) {
        // Clips the last group: with 10,000 items the last start is 9,984 and stop is 10,000, so
        // 16 items remain.
        const std::size_t stop = std::min(start + 64, x.size());
        long long total = 0;
        for (std::size_t j = start; j < stop; ++j) {
            total += x[j];
        }
        // start is a multiple of 64, so the quotient is the group's key. The cast keeps the
        // product signed, since totals can be negative: key 2 and total -5 give -10.
        result += static_cast<long long>(start / 64) * total;
    }
    return result;
}

[[gnu::noinline]] long long sumFile(const char* path)
{
    Sum pr;
    enumproc::SeqInFileEnumerator<int> enor(path);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}
[[gnu::noinline]] long long sumStream(const char* path)
{
    // Declared before enor, which reads from it, so the stream is destroyed after its reader.
    // sumFile hands over the path instead.
    std::ifstream in(path);
    Sum pr;
    enumproc::StreamEnumerator<int> enor(in);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}
[[gnu::noinline]] long long sumReadBaseline(const char* path)
{
    std::ifstream in(path);
    long long sum = 0;
    int e = 0;
    // Stops at the end of the file or at the first token that is not an int: "1 2 a 3" sums to 3.
    // If the file cannot be opened, the first read fails and the sum is 0.
    while (in >> e) {
        sum += e;
    }
    return sum;
}

} // namespace userprogram
