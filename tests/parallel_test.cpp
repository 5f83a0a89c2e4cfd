// parallel::run: for every pattern it takes, over every splittable enumerator, the results of
// the sequential run, whatever the number of threads and however the items fall into slices.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/counting.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/parallel.hpp"
#include "enumproc/rangeenumerator.hpp"
#include "enumproc/selection.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "enumproc/summation.hpp"
#include "label.hpp"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

// This file is built twice: on the engine, and without it (the fallback).
#ifdef ENUMPROC_PARALLEL_ENGINE
static_assert(enumproc::parallel::hasEngine, "the engine build found no parallel back end");
#else
static_assert(!enumproc::parallel::hasEngine);
#endif

static_assert(enumproc::Splittable<enumproc::IntervalEnumerator>);
static_assert(enumproc::Splittable<enumproc::ArrayEnumerator<int>>);
static_assert(enumproc::Splittable<enumproc::RangeEnumerator<std::vector<int>&>>);
static_assert(enumproc::Splittable<enumproc::RangeEnumerator<std::vector<int>>>);
// No constant-time slice: a list is not random-access, a file is read from its start.
static_assert(!enumproc::Splittable<enumproc::RangeEnumerator<std::list<int>&>>);
static_assert(!enumproc::Splittable<enumproc::SeqInFileEnumerator<int>>);

namespace {

// Classes derived from the library's enumerators, which change the items: the library's slices
// would be of the base class, without the override, so neither is splittable without a pair
// of its own.
class EvenPositions final : public enumproc::IntervalEnumerator {
public:
    using IntervalEnumerator::IntervalEnumerator;
    [[nodiscard]] int current() const override { return 2 * IntervalEnumerator::current(); }
};
class NegatedItems final : public enumproc::ArrayEnumerator<int> {
public:
    using ArrayEnumerator::ArrayEnumerator;
    [[nodiscard]] int current() const override { return -ArrayEnumerator::current(); }
};
class DoubledRange final : public enumproc::RangeEnumerator<const std::vector<int>&> {
public:
    using RangeEnumerator::RangeEnumerator;
    [[nodiscard]] int current() const override { return 2 * RangeEnumerator::current(); }
};

// One that opts in with its own pair, found beside it.
class OwnEvenPositions final : public enumproc::IntervalEnumerator {
public:
    using IntervalEnumerator::IntervalEnumerator;
    [[nodiscard]] int current() const override { return 2 * IntervalEnumerator::current(); }
};
[[nodiscard]] std::uint64_t length(const OwnEvenPositions& e)
{
    return length(static_cast<const enumproc::IntervalEnumerator&>(e));
}
[[nodiscard]] OwnEvenPositions slice(const OwnEvenPositions& e, std::uint64_t from,
                                     std::uint64_t count)
{
    const enumproc::IntervalEnumerator part =
        slice(static_cast<const enumproc::IntervalEnumerator&>(e), from, count);
    return {part.lower(), part.upper()};
}

} // namespace

static_assert(!enumproc::Splittable<EvenPositions>);
static_assert(!enumproc::Splittable<NegatedItems>);
static_assert(!enumproc::Splittable<DoubledRange>);
static_assert(enumproc::Splittable<OwnEvenPositions>);

namespace {

using enumproc::testing::ByLabel;

// The problems, each with a parameter k that moves what they look for.

// The sum of the items above k, in 64 bits so that the limits of int do not overflow it.
class SumAbove final : public enumproc::Summation<int, std::int64_t> {
public:
    explicit SumAbove(int k) : _k(k) {}

protected:
    [[nodiscard]] std::int64_t func(const int& e) const override { return e; }
    [[nodiscard]] bool cond(const int& e) const override { return e > _k; }

private:
    int _k;
};

// A sum whose add is associative but not commutative: the items' decimal digits, comma-
// separated, so that slices combined out of order give another string. The empty string,
// neutral(), is add's identity.
class Digits final : public enumproc::Summation<int, std::string> {
protected:
    [[nodiscard]] std::string func(const int& e) const override { return std::to_string(e); }
    [[nodiscard]] std::string add(const std::string& a, const std::string& b) const override
    {
        return a.empty() ? b : b.empty() ? a : a + "," + b;
    }
};

// The items not equal to k, appended after what the vector held at the start.
class CopyBut final : public enumproc::Summation<int, std::vector<int>> {
public:
    explicit CopyBut(int k) : Summation(std::vector<int>{k, k / 2}), _k(k) {}

protected:
    [[nodiscard]] int func(const int& e) const override { return e; }
    [[nodiscard]] bool cond(const int& e) const override { return e != _k; }

private:
    int _k;
};

class CountAbove final : public enumproc::Counting<int> {
public:
    explicit CountAbove(int k) : _k(k) {}

protected:
    [[nodiscard]] bool cond(const int& e) const override { return e > _k; }

private:
    int _k;
};

// The item with the greatest remainder modulo k (k > 0), among the items that are not
// multiples of 3: many ties, kept at the earliest item.
class MaxRemainder final : public enumproc::MaxSearch<int> {
public:
    explicit MaxRemainder(int k) : _k(k) {}

protected:
    [[nodiscard]] int func(const int& e) const override { return e % _k; }
    [[nodiscard]] bool cond(const int& e) const override { return e % 3 != 0; }

private:
    int _k;
};

// The smallest item, with Less.
class MinItem final : public enumproc::MaxSearch<int, int, enumproc::Less<int>> {
public:
    explicit MinItem(int /*k*/) {}

protected:
    [[nodiscard]] int func(const int& e) const override { return e; }
};

class FirstAbove final : public enumproc::LinSearch<int> {
public:
    explicit FirstAbove(int k) : _k(k) {}

protected:
    [[nodiscard]] bool cond(const int& e) const override { return e > _k; }

private:
    int _k;
};

class AllBelow final : public enumproc::LinSearch<int, true> {
public:
    explicit AllBelow(int k) : _k(k) {}

protected:
    [[nodiscard]] bool cond(const int& e) const override { return e < _k; }

private:
    int _k;
};

class SelectAbove final : public enumproc::Selection<int> {
public:
    explicit SelectAbove(int k) : _k(k) {}

protected:
    [[nodiscard]] bool cond(const int& e) const override { return e > _k; }

private:
    int _k;
};

// The thread counts of every comparison: one, two, more than the cores of most machines,
// far more than most inputs' items, and 0, one per core.
constexpr std::array<unsigned, 5> threadCounts{1, 2, 7, 64, 0};

// The sequential run of a copy of pr over enor.
template <typename P, typename E>
P sequential(const P& pr, E& enor)
{
    P copy(pr);
    copy.addEnumerator(&enor);
    copy.run();
    return copy;
}

// Selection's result or, when it throws NOT_FOUND, nothing.
template <typename Run>
std::optional<int> selected(const Run& run)
{
    try {
        return run();
    } catch (enumproc::ProcedureErrors::Exceptions e) {
        EXPECT_EQ(e, enumproc::ProcedureErrors::NOT_FOUND);
        return std::nullopt;
    }
}

// Every problem, with parameter k, over enor, in parallel on each thread count: the results
// of the sequential run, field by field.
template <typename E>
void expectSameAsSequential(E& enor, int k)
{
    for (const unsigned threads : threadCounts) {
        SCOPED_TRACE("threads " + std::to_string(threads) + ", k " + std::to_string(k));
        const SumAbove sum(k);
        EXPECT_EQ(enumproc::parallel::run(sum, enor, threads), sequential(sum, enor).result());
        const Digits digits;
        EXPECT_EQ(enumproc::parallel::run(digits, enor, threads),
                  sequential(digits, enor).result());
        const CopyBut copy(k);
        EXPECT_EQ(enumproc::parallel::run(copy, enor, threads), sequential(copy, enor).result());
        const CountAbove count(k);
        EXPECT_EQ(enumproc::parallel::run(count, enor, threads), sequential(count, enor).result());

        const MaxRemainder max(static_cast<int>(static_cast<unsigned>(k) % 50U) + 1);
        const MaxRemainder maxPar = enumproc::parallel::run(max, enor, threads);
        const MaxRemainder maxSeq = sequential(max, enor);
        EXPECT_EQ(maxPar.found(), maxSeq.found());
        EXPECT_EQ(maxPar.opt(), maxSeq.opt());
        EXPECT_EQ(maxPar.optElem(), maxSeq.optElem());
        const MinItem min(k);
        const MinItem minPar = enumproc::parallel::run(min, enor, threads);
        const MinItem minSeq = sequential(min, enor);
        EXPECT_EQ(minPar.found(), minSeq.found());
        EXPECT_EQ(minPar.opt(), minSeq.opt());
        EXPECT_EQ(minPar.optElem(), minSeq.optElem());

        const FirstAbove first(k);
        const FirstAbove firstPar = enumproc::parallel::run(first, enor, threads);
        const FirstAbove firstSeq = sequential(first, enor);
        EXPECT_EQ(firstPar.found(), firstSeq.found());
        EXPECT_EQ(firstPar.elem(), firstSeq.elem());
        const AllBelow all(k);
        const AllBelow allPar = enumproc::parallel::run(all, enor, threads);
        const AllBelow allSeq = sequential(all, enor);
        EXPECT_EQ(allPar.found(), allSeq.found());
        EXPECT_EQ(allPar.elem(), allSeq.elem());

        const SelectAbove select(k);
        EXPECT_EQ(selected([&] { return enumproc::parallel::run(select, enor, threads); }),
                  selected([&] { return sequential(select, enor).result(); }));
    }
}

// The same items through each of the library's splittable enumerators over memory.
void expectSameOverEveryEnumerator(const std::vector<int>& items, int k)
{
    {
        SCOPED_TRACE("ArrayEnumerator");
        enumproc::ArrayEnumerator<int> array(items);
        expectSameAsSequential(array, k);
    }
    {
        SCOPED_TRACE("RangeEnumerator");
        enumproc::RangeEnumerator range(items);
        expectSameAsSequential(range, k);
    }
}

struct ItemsCase {
    const char* label;
    std::vector<int> items;
    int k;
};

// 64 threads cut the longer inputs into slices of one or two items, 7 and 2 into uneven ones.
const std::array itemsCases{
    ItemsCase{"empty", {}, 0},
    ItemsCase{"oneItemFound", {5}, 0},
    ItemsCase{"oneItemNotFound", {-5}, 0},
    ItemsCase{"fewerItemsThanThreads", {4, -2, 9}, 3},
    ItemsCase{"unevenSlices", {1, 8, 2, 7, 3, 6, 4, 5, 9, 0, 11}, 6},
    ItemsCase{"foundOnlyAtTheEnd", {1, 1, 1, 1, 1, 1, 1, 1, 1, 2}, 1},
    ItemsCase{"foundOnlyAtTheStart", {2, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1},
    ItemsCase{"foundInEverySlice", {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 1},
    ItemsCase{"notFoundAnywhere", {1, 0, -1, 1, 0, -1, 1, 0}, 1},
    ItemsCase{"tiesAcrossSlices", {4, 10, 4, 10, 4, 10, 4, 10, 4}, 6},
    ItemsCase{"limitsOfInt", {INT_MAX, INT_MIN, INT_MAX, -1, INT_MIN, 0, INT_MAX}, INT_MAX - 1},
    ItemsCase{"limitsOfIntBelow", {INT_MIN, INT_MIN, INT_MAX, INT_MIN}, INT_MIN},
};

class ParallelItems : public ::testing::TestWithParam<ItemsCase> {};

TEST_P(ParallelItems, GivesTheSequentialResultsOnAnyThreadCount)
{
    expectSameOverEveryEnumerator(GetParam().items, GetParam().k);
}

INSTANTIATE_TEST_SUITE_P(Parallel, ParallelItems, ::testing::ValuesIn(itemsCases), ByLabel{});

struct IntervalCase {
    const char* label;
    int m;
    int n;
    int k;
};

const std::array intervalCases{
    IntervalCase{"empty", 5, 4, 0},
    IntervalCase{"emptyAtTheLimits", INT_MAX, INT_MIN, 0},
    IntervalCase{"oneItem", 7, 7, 6},
    IntervalCase{"aroundZero", -20, 20, 13},
    IntervalCase{"atIntMin", INT_MIN, INT_MIN + 30, INT_MIN + 25},
    IntervalCase{"atIntMax", INT_MAX - 30, INT_MAX, INT_MAX - 1},
    IntervalCase{"endingAtIntMaxFoundNowhere", INT_MAX - 5, INT_MAX, INT_MAX},
};

class ParallelInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(ParallelInterval, GivesTheSequentialResultsOnAnyThreadCount)
{
    enumproc::IntervalEnumerator interval(GetParam().m, GetParam().n);
    expectSameAsSequential(interval, GetParam().k);
}

INSTANTIATE_TEST_SUITE_P(Parallel, ParallelInterval, ::testing::ValuesIn(intervalCases), ByLabel{});

// 500 inputs of random lengths (0 to 300) and values, from a fixed seed: half of them of
// values in a small range (ties, repeats, searches found anywhere), half over every int.
TEST(ParallelRandom, GivesTheSequentialResultsOnFiveHundredInputs)
{
    std::mt19937 gen(20261224);
    std::uniform_int_distribution<int> length(0, 300);
    std::uniform_int_distribution<int> small(-40, 40);
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX);
    for (int input = 0; input < 500; ++input) {
        const bool wide = input % 2 == 1;
        std::vector<int> items(static_cast<std::size_t>(length(gen)));
        for (int& item : items) {
            item = wide ? any(gen) : small(gen);
        }
        const int k = wide ? any(gen) : small(gen) / 2 + 30;
        SCOPED_TRACE("input " + std::to_string(input));
        expectSameOverEveryEnumerator(items, k);
        if (::testing::Test::HasFailure()) {
            return; // one failing input says enough; the rest would repeat it
        }
    }
}

// A search's slice runs in blocks of parallel::detail::searchBlock items: the items found
// on either side of a block's end, in a later block of a slice, or nowhere.
struct BlockCase {
    const char* label;
    int k;
};

constexpr int blockItems = 3 * (1 << 18) + 12345; // slices of several blocks, the last short

const std::array blockCases{
    BlockCase{"firstItemOfTheFirstBlock", -1},
    BlockCase{"lastItemOfTheFirstBlock", (1 << 18) - 2},
    BlockCase{"firstItemOfTheSecondBlock", (1 << 18) - 1},
    BlockCase{"insideALaterBlock", 2 * (1 << 18) + 77},
    BlockCase{"lastItem", blockItems - 2},
    BlockCase{"nowhere", blockItems},
};

class ParallelBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ParallelBlocks, SearchesGiveTheSequentialResults)
{
    enumproc::IntervalEnumerator interval(0, blockItems - 1);
    const int k = GetParam().k;
    for (const unsigned threads : {2U, 3U}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        const FirstAbove first(k);
        const FirstAbove firstPar = enumproc::parallel::run(first, interval, threads);
        const FirstAbove firstSeq = sequential(first, interval);
        EXPECT_EQ(firstPar.found(), firstSeq.found());
        EXPECT_EQ(firstPar.elem(), firstSeq.elem());
        const AllBelow all(k + 1);
        const AllBelow allPar = enumproc::parallel::run(all, interval, threads);
        const AllBelow allSeq = sequential(all, interval);
        EXPECT_EQ(allPar.found(), allSeq.found());
        EXPECT_EQ(allPar.elem(), allSeq.elem());
        const SelectAbove select(k);
        EXPECT_EQ(selected([&] { return enumproc::parallel::run(select, interval, threads); }),
                  selected([&] { return sequential(select, interval).result(); }));
    }
}

INSTANTIATE_TEST_SUITE_P(Parallel, ParallelBlocks, ::testing::ValuesIn(blockCases), ByLabel{});

// A pass over every item of a long enough enumeration cuts it into several slices per thread,
// which the threads take in turn: the results are still the sequential run's, in order.
constexpr int manySliceItems = 20 * (1 << 15) + 5; // 16 slices on 2 threads, 20 on 3, uneven

TEST(ParallelManySlices, PassesOverEveryItemGiveTheSequentialResults)
{
    namespace detail = enumproc::parallel::detail;
    const auto items = static_cast<std::uint64_t>(manySliceItems);
    ASSERT_EQ(detail::sliceCount(2, items, false), 16U);
    ASSERT_EQ(detail::sliceCount(3, items, false), 20U);
    ASSERT_EQ(detail::sliceCount(3, items, true), 3U);
    std::vector<int> values(static_cast<std::size_t>(manySliceItems));
    std::mt19937 gen(20261225);
    std::uniform_int_distribution<int> value(-1000, 1000);
    for (int& v : values) {
        v = value(gen);
    }
    enumproc::ArrayEnumerator<int> enor(values);
    for (const unsigned threads : {2U, 3U}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        const SumAbove sum(-500);
        EXPECT_EQ(enumproc::parallel::run(sum, enor, threads), sequential(sum, enor).result());
        const CopyBut copy(7);
        EXPECT_EQ(enumproc::parallel::run(copy, enor, threads), sequential(copy, enor).result());
        const CountAbove count(3);
        EXPECT_EQ(enumproc::parallel::run(count, enor, threads), sequential(count, enor).result());
        const MaxRemainder max(37);
        const MaxRemainder maxPar = enumproc::parallel::run(max, enor, threads);
        const MaxRemainder maxSeq = sequential(max, enor);
        EXPECT_EQ(maxPar.found(), maxSeq.found());
        EXPECT_EQ(maxPar.opt(), maxSeq.opt());
        EXPECT_EQ(maxPar.optElem(), maxSeq.optElem());
    }
}

// The splittable operations themselves, at the ends of an interval of ints.
TEST(IntervalSlices, CoverEveryIntOfTheWidestInterval)
{
    const enumproc::IntervalEnumerator every(INT_MIN, INT_MAX);
    EXPECT_EQ(length(every), std::uint64_t{1} << 32U);
    enumproc::IntervalEnumerator last = slice(every, (std::uint64_t{1} << 32U) - 2, 2);
    EXPECT_EQ(last.lower(), INT_MAX - 1);
    EXPECT_EQ(last.upper(), INT_MAX);
    enumproc::IntervalEnumerator none = slice(every, 0, 0);
    EXPECT_EQ(length(none), 0U);
    none.first();
    EXPECT_TRUE(none.end());
}

// A hook that throws: the exception of the earliest item in enumeration order, as the
// sequential run throws it, whichever slice threw first.
class ThrowsOnNegative final : public enumproc::Counting<int> {
protected:
    [[nodiscard]] bool cond(const int& e) const override
    {
        if (e < 0) {
            throw e;
        }
        return true;
    }
};

TEST(ParallelErrors, ThrowTheExceptionOfTheEarliestItem)
{
    const std::vector<int> items{1, 2, -3, 4, 5, -6, 7, -8, 9, -10};
    enumproc::ArrayEnumerator<int> enor(items);
    for (const unsigned threads : threadCounts) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        int thrown = 0;
        try {
            static_cast<void>(enumproc::parallel::run(ThrowsOnNegative{}, enor, threads));
        } catch (int e) {
            thrown = e;
        }
        EXPECT_EQ(thrown, -3);
    }
}

// A selection whose cond runs a selection of its own, which finds nothing for a prime item:
// cond's NOT_FOUND is an error of that item, thrown as the sequential run throws it, not the
// end of a slice without the item.
class FirstWithADivisor final : public enumproc::Selection<int> {
protected:
    [[nodiscard]] bool cond(const int& e) const override
    {
        Divisor divisor(e);
        enumproc::IntervalEnumerator candidates(2, e - 1);
        divisor.addEnumerator(&candidates);
        divisor.run();
        return divisor.result() % 2 == 0;
    }

private:
    class Divisor final : public enumproc::Selection<int> {
    public:
        explicit Divisor(int n) : _n(n) {}

    protected:
        [[nodiscard]] bool cond(const int& d) const override { return _n % d == 0; }

    private:
        int _n;
    };
};

TEST(ParallelErrors, AHooksNotFoundIsAnErrorNotTheEndOfASlice)
{
    // 9's least divisor is 3, odd; 3 is prime; 4's is 2.
    const std::vector<int> items{9, 3, 4, 6};
    enumproc::ArrayEnumerator<int> enor(items);
    FirstWithADivisor sequential;
    sequential.addEnumerator(&enor);
    EXPECT_THROW(sequential.run(), enumproc::ProcedureErrors::Exceptions);
    for (const unsigned threads : threadCounts) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        std::optional<enumproc::ProcedureErrors::Exceptions> thrown;
        try {
            static_cast<void>(enumproc::parallel::run(FirstWithADivisor{}, enor, threads));
        } catch (enumproc::ProcedureErrors::Exceptions e) {
            thrown = e;
        }
        EXPECT_EQ(thrown, enumproc::ProcedureErrors::NOT_FOUND);
    }
}

// A class derived from a library enumerator with its own pair walks its own items.
TEST(ParallelDerived, AnEnumeratorWithItsOwnPairWalksItsOwnItems)
{
    const OwnEvenPositions enor(1, 100);
    for (const unsigned threads : threadCounts) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        EXPECT_EQ(enumproc::parallel::run(SumAbove(0), enor, threads), 10100);
    }
}

// Each slice's copy of the problem lives on the stack or, under clang++, in storage of its own
// (an over-aligned class stays on the stack): every copy made is destroyed, and one whose
// construction throws is thrown by the run.
class CountsLiveCopies final : public enumproc::Counting<int> {
public:
    CountsLiveCopies() { ++live; }
    CountsLiveCopies(const CountsLiveCopies& other) : enumproc::Counting<int>(other) { ++live; }
    CountsLiveCopies(CountsLiveCopies&& other) noexcept : enumproc::Counting<int>(std::move(other))
    {
        ++live;
    }
    CountsLiveCopies& operator=(const CountsLiveCopies&) = delete;
    CountsLiveCopies& operator=(CountsLiveCopies&&) = delete;
    ~CountsLiveCopies() override { --live; }

    // The objects of the class alive now.
    static inline std::atomic<int> live{0};

protected:
    [[nodiscard]] bool cond(const int& e) const override { return e > 40; }
};

class alignas(64) AlignedCount final : public enumproc::Counting<int> {
protected:
    [[nodiscard]] bool cond(const int& e) const override { return e % 3 == 0; }
};

struct CopyError {};

// A member whose copy throws; the problem's own copy, implicit, then throws too.
struct ThrowsOnCopy {
    ThrowsOnCopy() = default;
    ThrowsOnCopy(const ThrowsOnCopy& /*other*/) { throw CopyError{}; }
    ThrowsOnCopy(ThrowsOnCopy&&) = delete;
    ThrowsOnCopy& operator=(const ThrowsOnCopy&) = delete;
    ThrowsOnCopy& operator=(ThrowsOnCopy&&) = delete;
    ~ThrowsOnCopy() = default;
};

class ThrowsWhenCopied final : public enumproc::Counting<int> {
protected:
    [[nodiscard]] bool cond(const int& e) const override { return e > 0; }

private:
    ThrowsOnCopy _member;
};

TEST(ParallelCopies, AreMadeAndDestroyedWhereverTheyLive)
{
    std::vector<int> items(1000);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i] = static_cast<int>(i % 97);
    }
    enumproc::ArrayEnumerator<int> enor(items);
    static_assert(alignof(AlignedCount) > alignof(std::max_align_t));
    for (const unsigned threads : threadCounts) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        {
            const CountsLiveCopies counted;
            EXPECT_EQ(enumproc::parallel::run(counted, enor, threads),
                      sequential(counted, enor).result());
        }
        EXPECT_EQ(CountsLiveCopies::live.load(), 0);
        const AlignedCount aligned;
        EXPECT_EQ(enumproc::parallel::run(aligned, enor, threads),
                  sequential(aligned, enor).result());
        EXPECT_THROW(static_cast<void>(enumproc::parallel::run(ThrowsWhenCopied{}, enor, threads)),
                     CopyError);
    }
}

} // namespace
