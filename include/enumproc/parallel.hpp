// The patterns run on every core: an enumerator that can be split is cut into consecutive
// slices, a copy of the problem runs over each, and the copies' results are combined in
// enumeration order into what one sequential run gives.
#pragma once

#include "enumproc/arrayenumerator.hpp"
#include "enumproc/counting.hpp"
#include "enumproc/dynamictype.hpp"
#include "enumproc/enumerator.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/procedure.hpp"
#include "enumproc/rangeenumerator.hpp"
#include "enumproc/selection.hpp"
#include "enumproc/summation.hpp"

#include <algorithm>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <limits>
#include <new>
#include <optional>
#include <ranges>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

// The engine is opt-in, so that including the library asks no more of a program's link: with
// ENUMPROC_PARALLEL_ENGINE defined, the standard parallel algorithms, which libstdc++ runs on
// oneTBB when its headers are installed (the program then links oneTBB, TBB::tbb).
#if defined(ENUMPROC_PARALLEL_ENGINE) && __has_include(<execution>)
#include <execution>
#endif

namespace enumproc {

// The two operations that make an enumerator splittable, for the library's enumerators. A
// user's enumerator opts in with the same two free functions beside it (found by
// argument-dependent lookup):
//
// length(e): how many items a walk of e from first() yields.
// slice(e, from, count): a new enumerator over the items from .. from + count - 1 of that walk,
// made in constant time without changing e; from + count <= length(e). Slices are walked at
// the same time on different threads: they may read the same storage, never write shared
// state.
//
// The library's are for its classes exactly: a class derived from one (which may override
// current() or next()) would get slices of the base class, without its overrides, so it is
// splittable only with a pair of its own.

namespace detail {

// Whether E is a specialisation of the class template T itself, not a class derived from one.
template <typename E, template <typename...> class T>
inline constexpr bool isSpecializationOf = false;
template <template <typename...> class T, typename... Args>
inline constexpr bool isSpecializationOf<T<Args...>, T> = true;

// The range of a RangeEnumerator<R>: R; no type for any other class, one derived from a
// RangeEnumerator too.
template <typename E>
struct RangeOf {
};
template <typename R>
struct RangeOf<RangeEnumerator<R>> {
    using type = R;
};

} // namespace detail

template <std::same_as<IntervalEnumerator> E>
[[nodiscard]] std::uint64_t length(const E& e)
{
    const std::int64_t m = e.lower();
    const std::int64_t n = e.upper();
    return m > n ? 0 : static_cast<std::uint64_t>(n - m + 1);
}

template <std::same_as<IntervalEnumerator> E>
[[nodiscard]] IntervalEnumerator slice(const E& e, std::uint64_t from, std::uint64_t count)
{
    if (count == 0) {
        return {1, 0};
    }
    // Both bounds lie inside e's, so they are ints; the sum is done in 64 bits.
    const std::int64_t m = static_cast<std::int64_t>(e.lower()) + static_cast<std::int64_t>(from);
    const std::int64_t n = m + static_cast<std::int64_t>(count) - 1;
    return {static_cast<int>(m), static_cast<int>(n)};
}

template <typename E>
requires detail::isSpecializationOf<E, ArrayEnumerator>
[[nodiscard]] std::uint64_t length(const E& e) { return e.span().size(); }

template <typename E>
requires detail::isSpecializationOf<E, ArrayEnumerator>
[[nodiscard]] E slice(const E& e, std::uint64_t from, std::uint64_t count)
{
    return E(e.span().subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(count)));
}

// A RangeEnumerator splits when its range is random-access and knows its size.
template <typename R>
concept SplittableRange = std::ranges::random_access_range<const std::remove_reference_t<R>> &&
    std::ranges::sized_range<const std::remove_reference_t<R>>;

namespace detail {

// The items first .. last of a random-access range, as a view: what a RangeEnumerator's slice
// holds. Written here because clang++ 14 cannot compile libstdc++ 12's std::ranges::subrange.
template <std::random_access_iterator It>
class IteratorSlice : public std::ranges::view_base {
public:
    IteratorSlice() = default;
    IteratorSlice(It first, It last) : _first(first), _last(last) {}
    [[nodiscard]] It begin() const { return _first; }
    [[nodiscard]] It end() const { return _last; }

private:
    It _first{};
    It _last{};
};

} // namespace detail

template <typename E>
requires SplittableRange<typename detail::RangeOf<E>::type>
[[nodiscard]] std::uint64_t length(const E& e)
{
    return static_cast<std::uint64_t>(std::ranges::size(e.range()));
}

template <typename E>
requires SplittableRange<typename detail::RangeOf<E>::type>
[[nodiscard]] auto slice(const E& e, std::uint64_t from, std::uint64_t count)
{
    using R = typename detail::RangeOf<E>::type;
    using Iterator = std::ranges::iterator_t<const std::remove_reference_t<R>>;
    using Difference = std::iter_difference_t<Iterator>;
    const auto first = Iterator(std::ranges::begin(e.range()) + static_cast<Difference>(from));
    return RangeEnumerator<detail::IteratorSlice<Iterator>>(
        detail::IteratorSlice<Iterator>(first, first + static_cast<Difference>(count)));
}

// An enumerator that knows its length and gives an enumerator over a sub-range of its items
// in constant time (see length and slice above): IntervalEnumerator, ArrayEnumerator, and
// RangeEnumerator over a sized random-access range, or a user's enumerator with the same two
// functions.
template <typename E>
concept Splittable = requires(const E& e, std::uint64_t n)
{
    typename detail::ItemOf<E>;
    {
        length(e)
        } -> std::same_as<std::uint64_t>;
    requires std::derived_from<decltype(slice(e, n, n)), Enumerator<detail::ItemOf<E>>>;
};

namespace parallel {

// Whether a parallel run has an engine: ENUMPROC_PARALLEL_ENGINE, and a standard library with
// the parallel algorithms on a parallel back end (libstdc++'s over oneTBB). Without one the
// slices run one after another on the calling thread: the same results, sequentially.
#if defined(ENUMPROC_PARALLEL_ENGINE) && defined(__cpp_lib_execution) &&                           \
    defined(_PSTL_PAR_BACKEND_TBB)
inline constexpr bool hasEngine = true;
namespace detail {
template <typename It, typename F>
void parallelForEach(It first, It last, const F& f)
{
    std::for_each(std::execution::par, first, last, f);
}
} // namespace detail
#else
inline constexpr bool hasEngine = false;
namespace detail {
template <typename It, typename F>
void parallelForEach(It first, It last, const F& f)
{
    std::for_each(first, last, f);
}
} // namespace detail
#endif

namespace detail {

using enumproc::detail::ItemOf;

template <typename Item, typename Value>
void summationOf(const Summation<Item, Value>&);
template <typename Item>
void countingOf(const Counting<Item>&);
template <typename Item, typename Value, typename Compare>
void maxSearchOf(const MaxSearch<Item, Value, Compare>&);
template <typename Item, bool optimist>
void linSearchOf(const LinSearch<Item, optimist>&);
template <typename Item>
void selectionOf(const Selection<Item>&);

// The value of a copy of the problem that a slice's run leaves, P for a whole problem.
template <typename Item, typename Value>
Value summationValue(const Summation<Item, Value>&);
template <typename Item, bool optimist>
std::bool_constant<optimist> optimistOf(const LinSearch<Item, optimist>&);
template <typename Item, typename Value, typename Compare>
Compare compareOf(const MaxSearch<Item, Value, Compare>&);

// Summation's add, a protected hook, called on a copy of the user's problem to combine two
// slices' results: a pointer to the member, formed in a derived class, dispatches to the
// user's override as the run does. Never instantiated.
template <typename Item, typename Value>
struct SummationAdd : Summation<Item, Value> {
    [[nodiscard]] static Value combine(const Summation<Item, Value>& s, const Value& a,
                                       const Value& b)
    {
        return (s.*(&SummationAdd::add))(a, b);
    }
};

// The threads asked for: 0 is one per core.
[[nodiscard]] inline std::uint64_t workerCount(unsigned threads)
{
    return threads != 0 ? threads : std::max(1U, std::thread::hardware_concurrency());
}

// A pass over every item (a summation, a count, a maximum) cuts its items into up to this many
// slices per thread, which the threads take in turn: one slice per thread has the whole run
// wait for the slowest core, and on a shared machine one core can be a third slower than
// another at the same moment (docs/performance.md, Every core).
inline constexpr std::uint64_t slicesPerWorker = 8;
// None of those slices is shorter than this, so that a slice's copy of the problem, its
// enumerator and its part in the combination stay a small part of its walk.
inline constexpr std::uint64_t minSliceItems = std::uint64_t{1} << 15U;

// The number of slices: one per thread (never more than the items, at least one), or, for a
// pass over every item on several threads, up to slicesPerWorker per thread when the items
// are enough. A search keeps one per thread: its slices stop early, in blocks.
[[nodiscard]] inline std::uint64_t sliceCount(std::uint64_t workers, std::uint64_t items,
                                              bool stoppable)
{
    const std::uint64_t perWorker = std::max<std::uint64_t>(1, std::min(workers, items));
    if (stoppable || workers == 1) {
        return perWorker;
    }
    return std::max(perWorker, std::min(workers * slicesPerWorker, items / minSliceItems));
}

// Runs chunk(i, slots[i]) for every slot, on up to `workers` of the engine's threads: each
// takes the next slot not yet taken until none is left, so that a faster core runs more
// slices, and slices are started in enumeration order.
//
// The engine orders what this thread wrote before the slices, and what the slices wrote before
// its return. The two atomics say so again where ThreadSanitizer sees it: oneTBB's library,
// as Debian ships it, is not built with TSan, which then takes the hand-over of every slice's
// inputs and results for a race. They cost two atomic operations per thread, and taking a
// slot one more.
template <typename Slot, typename F>
void forEachSlice(std::vector<Slot>& slots, std::uint64_t workers, const F& chunk)
{
    if constexpr (hasEngine) {
        const std::size_t lanes = std::min(slots.size(), static_cast<std::size_t>(workers));
        if (lanes > 1) {
            std::atomic<bool> handedOver{false};
            std::atomic<std::size_t> taken{0};
            std::atomic<std::size_t> ended{0};
            // One element per thread, never read or written: what the algorithm walks.
            std::vector<char> workerLanes(lanes);
            handedOver.store(true, std::memory_order_release);
            parallelForEach(workerLanes.begin(), workerLanes.end(), [&](char& /*lane*/) {
                static_cast<void>(handedOver.load(std::memory_order_acquire));
                for (std::size_t i = taken.fetch_add(1, std::memory_order_relaxed);
                     i < slots.size(); i = taken.fetch_add(1, std::memory_order_relaxed)) {
                    chunk(static_cast<std::uint64_t>(i), slots[i]);
                }
                ended.fetch_add(1, std::memory_order_release);
            });
            static_cast<void>(ended.load(std::memory_order_acquire));
            return;
        }
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        chunk(static_cast<std::uint64_t>(i), slots[i]);
    }
}

// Lowers decided to index unless an earlier slice is there already. Out of line: once a slice,
// and its loop is then not the innermost one of runSlice that the guards read.
[[gnu::noinline]] inline void markDecided(std::atomic<std::uint64_t>& decided, std::uint64_t index)
{
    std::uint64_t seen = decided.load(std::memory_order_relaxed);
    while (index < seen && !decided.compare_exchange_weak(seen, index)) {
    }
}

// What each slice's run left: the copy of the problem after its run, or what it threw.
template <typename P>
struct SliceRun {
    std::optional<P> done;
    std::exception_ptr error;
};

// How many items a search's slice walks between two looks at whether an earlier slice has
// decided the search: each block is a run of the slice's copy over a slice of its own, so the
// loop over the items is the sequential run's, and a later slice stops within a block.
inline constexpr std::uint64_t searchBlock = std::uint64_t{1} << 18U;

// Where a slice's copy of the problem lives while it runs: wherever its loop is then the
// sequential run's, under clang++ in storage of its own, under g++ (and for an over-aligned
// class) on the stack. Guard: perf.parallelSearch*.blockTight; the how is in
// docs/performance.md (parallel.hpp: a slice's block).
template <typename P>
inline constexpr bool copyInOwnStorage =
#if defined(__clang__)
    alignof(P) <= alignof(std::max_align_t);
#else
    false;
#endif

// A copy of a problem in storage of its own (copyInOwnStorage).
template <typename P>
class OwnCopy {
public:
    explicit OwnCopy(const P& pr) : _copy(make(pr)) {}
    OwnCopy(const OwnCopy&) = delete;
    OwnCopy(OwnCopy&&) = delete;
    OwnCopy& operator=(const OwnCopy&) = delete;
    OwnCopy& operator=(OwnCopy&&) = delete;
    // The copy is a P, of no derived class: its destructor is called without the virtual table.
    ~OwnCopy()
    {
        _copy->P::~P();
        std::free(_copy); // NOLINT(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
    }
    [[nodiscard]] P& get() { return *_copy; }

private:
    [[nodiscard]] static P* make(const P& pr)
    {
        // OwnCopy owns it: freed by its destructor, or here if the copy throws.
        // NOLINTNEXTLINE(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
        void* storage = std::malloc(sizeof(P));
        if (storage == nullptr) {
            throw std::bad_alloc();
        }
        try {
            return ::new (storage) P(pr); // NOLINT(cppcoreguidelines-owning-memory)
        } catch (...) {
            // NOLINTNEXTLINE(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
            std::free(storage);
            throw;
        }
    }

    P* _copy;
};

// The Procedure that P derives from.
template <typename Item, typename Value, typename Compare, bool optimist>
Procedure<Item, Value, Compare, optimist>*
procedureOf(const Procedure<Item, Value, Compare, optimist>&);
template <typename P>
using ProcedureOf = std::remove_pointer_t<decltype(procedureOf(std::declval<const P&>()))>;

// A slice's copy: a local P, or an OwnCopy. runBlock takes either, the local itself rather
// than a reference that a function returns (docs/performance.md, the same subsection).
template <typename P>
using SliceCopy = std::conditional_t<copyInOwnStorage<P>, OwnCopy<P>, P>;

template <typename P>
[[nodiscard]] P& copyIn(P& copy)
{
    return copy;
}

template <typename P>
[[nodiscard]] P& copyIn(OwnCopy<P>& copy)
{
    return copy.get();
}

// Runs the slice's copy over one block, the items at .. at + n - 1 of enor. Whether the run
// decided the search; for a selection, false when the item is not in the block (NOT_FOUND).
// Inlined into runSlice, where the copy is made: the compiler then knows the copy's class and
// inlines the hooks and the enumerator's operations, so that the loop is that of a user's
// `pr.run()` over a local enumerator.
template <bool selection, typename P, typename E, typename Decides>
[[nodiscard, gnu::always_inline]] inline bool runBlock(P& copy, const E& enor, std::uint64_t at,
                                                       std::uint64_t n, const Decides& decides)
{
    auto part = slice(enor, at, n);
    copy.addEnumerator(&part);
    bool decided = false;
    try {
        copy.run();
        decided = decides(std::as_const(copy));
    } catch (ProcedureErrors::Exceptions e) {
        // The block's NOT_FOUND, which Selection's loopCond throws at the block's end; one that
        // a hook throws before it is the hook's error, thrown on as any other.
        if (!selection || e != ProcedureErrors::NOT_FOUND || !part.end()) {
            throw;
        }
    }
    // The block's enumerator dies here: the copy must not point at it.
    copy.addEnumerator(nullptr);
    return decided;
}

template <bool selection, typename P, typename E, typename Decides>
[[nodiscard, gnu::always_inline]] inline bool
runBlock(OwnCopy<P>& copy, const E& enor, std::uint64_t at, std::uint64_t n, const Decides& decides)
{
    return runBlock<selection>(copy.get(), enor, at, n, decides);
}

// Runs a copy of pr over the items from .. to - 1 of enor, in blocks of `block` items, and
// keeps in out what it leaves or throws. Before each block it looks at decided, the earliest
// slice that has decided the search or thrown, and stops when that is before this one, index.
// A run over the next block starts from what the last one left, as the sequential run goes on
// (init() resets only what an undecided block leaves). selection: a slice without the item
// leaves out.done empty. Out of line, so that each problem's slice loop has a name (the guards
// read it); the copy's class, known from here, is stated before each block, so that clang++
// without -fstrict-vtable-pointers still knows it after the block before (dynamictype.hpp).
template <bool selection, typename P, typename E, typename Decides>
[[gnu::noinline]] void runSlice(const P& pr, const E& enor, std::uint64_t from, std::uint64_t to,
                                std::uint64_t block, std::uint64_t index,
                                std::atomic<std::uint64_t>& decided, const Decides& decides,
                                SliceRun<P>& out)
{
    try {
        SliceCopy<P> copy(pr);
        const enumproc::detail::DynamicType<ProcedureOf<P>> type(copyIn(copy));
        bool found = false;
        // At least one run, over an empty slice too, as the sequential run over no items.
        std::uint64_t at = from;
        do {
            if (decided.load(std::memory_order_relaxed) < index) {
                break;
            }
            const std::uint64_t n = std::min(block, to - at);
            type.unchanged(&copyIn(copy));
            found = runBlock<selection>(copy, enor, at, n, decides);
            at += n;
        } while (!found && at < to);
        if (found) {
            markDecided(decided, index);
        }
        if (!selection || found) {
            out.done.emplace(std::move(copyIn(copy)));
        }
    } catch (...) {
        out.error = std::current_exception();
        markDecided(decided, index);
    }
}

// Splits enor into slices and runs a copy of pr over each, the copy and its enumerators local
// to the thread that runs them. stoppable: a search, whose slices run in blocks of searchBlock
// items and stop once an earlier slice has decided it; the others run in one block.
template <bool stoppable, bool selection, typename P, typename E, typename Decides>
[[nodiscard]] std::vector<SliceRun<P>> runSlices(const P& pr, const E& enor, unsigned threads,
                                                 const Decides& decides)
{
    const std::uint64_t items = length(enor);
    const std::uint64_t workers = workerCount(threads);
    const std::uint64_t count = sliceCount(workers, items, stoppable);
    // A single slice has no later one to stop: one block.
    const std::uint64_t block =
        stoppable && count > 1 ? searchBlock : std::numeric_limits<std::uint64_t>::max();
    std::vector<SliceRun<P>> runs(static_cast<std::size_t>(count));
    std::atomic<std::uint64_t> decided{count};
    forEachSlice(runs, workers, [&](std::uint64_t i, SliceRun<P>& out) {
        // Slices of as even a length as can be: the first items % count have one item more.
        const std::uint64_t base = items / count;
        const std::uint64_t extra = items % count;
        const std::uint64_t from = i * base + std::min(i, extra);
        const std::uint64_t to = from + base + (i < extra ? 1 : 0);
        runSlice<selection>(pr, enor, from, to, block, i, decided, decides, out);
    });
    return runs;
}

// A slice's copy after its run; what the slice threw is thrown again here, where the slices
// are read in enumeration order, as the sequential run would have thrown it.
template <typename P>
[[nodiscard]] const P& doneOrRethrow(const SliceRun<P>& run)
{
    if (run.error) {
        std::rethrow_exception(run.error);
    }
    return *run.done;
}

template <typename T>
inline constexpr bool isVector = false;
template <typename T>
inline constexpr bool isVector<std::vector<T>> = true;

// The combinations of the slices' runs, in enumeration order, one per pattern.

template <typename P, typename E, typename Value>
[[nodiscard]] Value combineSums(const P& pr, const std::vector<SliceRun<P>>& runs)
{
    if constexpr (isVector<Value>) {
        Value out = pr.result();
        const auto start = static_cast<std::ptrdiff_t>(out.size());
        for (const auto& run : runs) {
            const auto& part = doneOrRethrow(run).result();
            out.insert(out.end(), part.begin() + start, part.end());
        }
        return out;
    } else {
        std::optional<Value> total;
        for (const auto& run : runs) {
            const P& done = doneOrRethrow(run);
            total = total.has_value()
                        ? SummationAdd<ItemOf<E>, Value>::combine(done, *total, done.result())
                        : done.result();
        }
        return *std::move(total);
    }
}

template <typename P>
[[nodiscard]] std::uint64_t combineCounts(const std::vector<SliceRun<P>>& runs)
{
    std::uint64_t total = 0;
    for (const auto& run : runs) {
        total += doneOrRethrow(run).result();
    }
    return total;
}

template <typename Compare, typename P>
[[nodiscard]] P combineMaxima(const std::vector<SliceRun<P>>& runs)
{
    const P* best = nullptr;
    for (const auto& run : runs) {
        const P& done = doneOrRethrow(run);
        // Strictly better only: on a tie the earlier slice's item stays.
        if (best == nullptr ||
            (done.found() && (!best->found() || Compare{}(done.opt(), best->opt())))) {
            best = &done;
        }
    }
    return *best;
}

// The first slice that decides holds the answer; when none does, the last one holds the last
// item examined, as the sequential run.
template <typename P, typename Decides>
[[nodiscard]] P combineSearches(const std::vector<SliceRun<P>>& runs, const Decides& decides)
{
    for (const auto& run : runs) {
        const P& done = doneOrRethrow(run);
        if (decides(done)) {
            return done;
        }
    }
    return *runs.back().done;
}

template <typename P>
[[nodiscard]] auto combineSelections(const std::vector<SliceRun<P>>& runs)
{
    for (const auto& run : runs) {
        if (run.error) {
            std::rethrow_exception(run.error);
        }
        if (run.done.has_value()) {
            return run.done->result();
        }
    }
    throw ProcedureErrors::NOT_FOUND;
}

// Which pattern a problem class derives from.
template <typename P>
concept IsSummation = requires(const P& p)
{
    detail::summationOf(p);
};
template <typename P>
concept IsCounting = requires(const P& p)
{
    detail::countingOf(p);
};
template <typename P>
concept IsMaxSearch = requires(const P& p)
{
    detail::maxSearchOf(p);
};
template <typename P>
concept IsLinSearch = requires(const P& p)
{
    detail::linSearchOf(p);
};
template <typename P>
concept IsSelection = requires(const P& p)
{
    detail::selectionOf(p);
};

} // namespace detail

// A problem that a parallel run takes over E's items: a concrete class derived from Summation,
// Counting, MaxSearch, LinSearch or Selection, copyable (each slice runs a copy of it).
template <typename P, typename E>
concept ParallelProblem = Splittable<E> && std::copy_constructible<P> &&
    requires(P& p, Enumerator<enumproc::detail::ItemOf<E>>* e)
{
    p.addEnumerator(e);
} &&(detail::IsSummation<P> || detail::IsCounting<P> || detail::IsMaxSearch<P> ||
     detail::IsLinSearch<P> || detail::IsSelection<P>);

// Runs the problem pr over the items of enor on `threads` threads (0: one per core) and
// returns what pr's result accessors would give after pr.run() over enor:
//
// - Summation: result(). Each slice sums from neutral(), and the slices' sums are combined with
//   add in enumeration order, so add must be associative with neutral() as its identity: then
//   integer sums are the sequential run's exactly, while a floating-point sum differs from it
//   by its rounding (the additions are grouped by slice). The vector form returns pr.result()
//   followed by every slice's elements, in order.
// - Counting: result(), the slices' counts added.
// - Selection: result(), the first item in enumeration order that cond accepts; NOT_FOUND when
//   there is none. The slices after the one that holds it stop early.
// - LinSearch and MaxSearch: a copy of pr holding the results (found, elem; found, opt,
//   optElem) that the sequential run leaves, ties of MaxSearch to the earliest item. A search
//   stops the slices after the one that decides it. The copy has no enumerator attached.
//
// The items are cut into consecutive slices, one per thread, or for a summation, a count or
// a maximum over enough items up to slicesPerWorker per thread, taken by the threads in turn;
// the slices depend on the number of items and `threads` alone (0: the cores), so a
// floating-point sum is the same on every run with the same thread count.
//
// pr and enor are only read: every slice runs a copy of pr over an enumerator of its own,
// made by slice(), through the same hooks. The slices run at the same time, so a hook may not
// write anything that another copy reads or writes: the patterns' hooks are const, and one that
// changes shared state through a pointer, a reference or a mutable member races. A hook's
// exception is thrown here, the first in enumeration order, after every slice has ended.
// Without a parallel engine (hasEngine) the slices run one after another on this thread.
template <typename P, typename E>
requires ParallelProblem<P, E>
[[nodiscard]] auto run(const P& pr, const E& enor, unsigned threads)
{
    const auto never = [](const P& /*copy*/) { return false; };
    if constexpr (detail::IsSummation<P>) {
        using Value = decltype(detail::summationValue(pr));
        return detail::combineSums<P, E, Value>(
            pr, detail::runSlices<false, false>(pr, enor, threads, never));
    } else if constexpr (detail::IsCounting<P>) {
        return detail::combineCounts(detail::runSlices<false, false>(pr, enor, threads, never));
    } else if constexpr (detail::IsMaxSearch<P>) {
        using Compare = decltype(detail::compareOf(pr));
        return detail::combineMaxima<Compare>(
            detail::runSlices<false, false>(pr, enor, threads, never));
    } else if constexpr (detail::IsLinSearch<P>) {
        constexpr bool optimist = decltype(detail::optimistOf(pr))::value;
        const auto decides = [](const P& copy) { return copy.found() != optimist; };
        return detail::combineSearches(detail::runSlices<true, false>(pr, enor, threads, decides),
                                       decides);
    } else {
        const auto found = [](const P& /*copy*/) { return true; };
        return detail::combineSelections(detail::runSlices<true, true>(pr, enor, threads, found));
    }
}

} // namespace parallel
} // namespace enumproc
