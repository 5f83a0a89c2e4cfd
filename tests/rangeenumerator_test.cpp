// RangeEnumerator: a range (a container, an array, a view, a stream) as an enumerator, and
// the patterns over it.
//
// The cases that build std::views run where the compiler can compile them: clang++ 14 cannot
// compile libstdc++ 12's views, and ENUMPROC_HAVE_STD_VIEWS (tests/CMakeLists.txt) says so.
#include "enumproc/enumeratorview.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/rangeenumerator.hpp"
#include "enumproc/summation.hpp"
#include "label.hpp"
#include "sum.hpp"
#include "walk.hpp"

#include <gtest/gtest.h>

#include <array>
#include <concepts>
#include <forward_list>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <ostream>
#include <ranges>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using enumproc::EnumeratorView;
using enumproc::IntervalEnumerator;
using enumproc::items;
using enumproc::RangeEnumerator;
using enumproc::testing::walk;

#if ENUMPROC_HAVE_STD_VIEWS
constexpr auto isOdd = [](int v) { return v % 2 != 0; };
constexpr auto square = [](int v) { return v * v; };
#endif

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

// What the deduction guide holds: a container lvalue by reference, a view or an rvalue by value.
template <typename R>
using Deduced = decltype(RangeEnumerator(std::declval<R>()));
static_assert(std::same_as<Deduced<std::vector<int>&>, RangeEnumerator<std::vector<int>&>>);
static_assert(
    std::same_as<Deduced<const std::vector<int>&>, RangeEnumerator<const std::vector<int>&>>);
static_assert(std::same_as<Deduced<std::vector<int>>, RangeEnumerator<std::vector<int>>>);
static_assert(std::same_as<Deduced<std::vector<int>&&>, RangeEnumerator<std::vector<int>>>);
static_assert(std::same_as<Deduced<std::span<const int>&>, RangeEnumerator<std::span<const int>>>);
static_assert(std::same_as<Deduced<EnumeratorView<int>&>, RangeEnumerator<EnumeratorView<int>>>);
// What it can be made over: a range held by value or referred to by an lvalue reference.
template <typename R>
concept Enumerable = requires
{
    typename RangeEnumerator<R>;
};
static_assert(Enumerable<std::vector<int>> && Enumerable<const std::vector<int>&>);
static_assert(!Enumerable<std::vector<int>&&>);
static_assert(!Enumerable<int>);
// It may hold an iterator into the range it holds, so it stays where it was made.
static_assert(!std::is_copy_constructible_v<RangeEnumerator<std::vector<int>>>);
static_assert(!std::is_move_constructible_v<RangeEnumerator<std::vector<int>>>);
static_assert(!std::is_convertible_v<std::vector<int>&, RangeEnumerator<std::vector<int>&>>);
static_assert(std::derived_from<RangeEnumerator<std::list<int>&>, enumproc::Enumerator<int>>);
// A reference R, or a view R, over a temporary container would read freed memory once the
// statement ends: refused at compile time, however the temporary is spelled. Storage that
// lives on, and a view or a container handed over whole, are taken.
template <typename E>
concept TakesABracedList = requires
{
    E({1, 2, 3});
};
using RefersTo = RangeEnumerator<const std::vector<int>&>;
using Viewing = RangeEnumerator<std::span<const int>>;
static_assert(!std::is_constructible_v<RefersTo, std::vector<int>>);
static_assert(!std::is_constructible_v<RefersTo, const std::vector<int>&&>);
static_assert(!TakesABracedList<RefersTo>);
static_assert(!std::is_constructible_v<RangeEnumerator<std::vector<int>&>, std::vector<int>>);
static_assert(!std::is_constructible_v<Viewing, std::vector<int>>);
static_assert(!std::is_constructible_v<Viewing, std::array<int, 2>>);
static_assert(!std::is_constructible_v<RangeEnumerator<std::string_view>, std::string>);
static_assert(std::is_constructible_v<RefersTo, std::vector<int>&>);
static_assert(std::is_constructible_v<RefersTo, const std::vector<int>&>);
static_assert(std::is_constructible_v<Viewing, const std::vector<int>&>);
static_assert(std::is_constructible_v<Viewing, std::span<int>>);
static_assert(std::is_constructible_v<RangeEnumerator<std::string_view>, const char*>);
static_assert(std::is_constructible_v<RangeEnumerator<std::vector<int>>, std::vector<int>>);
static_assert(TakesABracedList<RangeEnumerator<std::vector<int>>>);
// A std::initializer_list held by value still refers to the array of its braced list, which
// dies with the statement: a temporary list is refused, a named one taken.
using HoldsAList = RangeEnumerator<std::initializer_list<int>>;
static_assert(!TakesABracedList<HoldsAList>);
static_assert(!std::is_constructible_v<HoldsAList, std::initializer_list<int>>);
static_assert(!std::is_constructible_v<HoldsAList, std::initializer_list<int>&&>);
static_assert(std::is_constructible_v<HoldsAList, std::initializer_list<int>&>);
static_assert(std::is_constructible_v<HoldsAList, const std::initializer_list<int>&>);
#if ENUMPROC_HAVE_STD_VIEWS
static_assert(std::same_as<Deduced<decltype(std::views::iota(0, 3))>,
                           RangeEnumerator<std::ranges::iota_view<int, int>>>);
#endif

// Two walks of one enumerator: the second shows what a second first() does.
struct Walks {
    std::vector<int> firstWalk;
    std::vector<int> secondWalk;
};

template <typename R>
Walks twoWalks(R&& range)
{
    RangeEnumerator enor(std::forward<R>(range));
    Walks w;
    w.firstWalk = walk(enor);
    w.secondWalk = walk(enor);
    return w;
}

struct Source {
    const char* label;
    std::function<Walks()> walks;
    std::vector<int> expected;
    // What the second walk yields: everything again for a forward range, the rest (here
    // nothing) for an input-only one.
    bool restarts;
};

class RangeSources : public ::testing::TestWithParam<Source> {};

TEST_P(RangeSources, YieldTheRangesItemsAndRestartWhenTheRangeIsForward)
{
    const Source& c = GetParam();
    const Walks w = c.walks();
    EXPECT_EQ(w.firstWalk, c.expected);
    EXPECT_EQ(w.secondWalk, c.restarts ? c.expected : std::vector<int>{});
}

const Source sources[] = {
    {"vector",
     [] {
         std::vector<int> v{3, 1, 2};
         return twoWalks(v);
     },
     {3, 1, 2},
     true},
    {"emptyVector",
     [] {
         const std::vector<int> v;
         return twoWalks(v);
     },
     {},
     true},
    {"temporaryVector",
     [] {
         return twoWalks(std::vector<int>{5, 6});
     },
     {5, 6},
     true},
    {"cArray",
     [] {
         int a[] = {7, 8, 9}; // NOLINT(*-avoid-c-arrays): a C array is a range too
         return twoWalks(a);
     },
     {7, 8, 9},
     true},
    {"span",
     [] {
         const std::array<int, 4> a{1, 2, 3, 4};
         return twoWalks(std::span(a).subspan(1, 2));
     },
     {2, 3},
     true},
    {"list",
     [] {
         return twoWalks(std::list<int>{-1, 0, 1});
     },
     {-1, 0, 1},
     true},
    {"forwardList",
     [] {
         return twoWalks(std::forward_list<int>{4, 4});
     },
     {4, 4},
     true},
    {"setInOrder",
     [] {
         return twoWalks(std::set<int>{9, -9, 0});
     },
     {-9, 0, 9},
     true},
    {"itemsOfAnInterval",
     [] {
         IntervalEnumerator interval(2, 4);
         return twoWalks(items(interval));
     },
     {2, 3, 4},
     false},
#if ENUMPROC_HAVE_STD_VIEWS
    {"iota", [] { return twoWalks(std::views::iota(-2, 2)); }, {-2, -1, 0, 1}, true},
    {"filteredVector",
     [] {
         const std::vector<int> v{1, 2, 3, 4, 5};
         return twoWalks(v | std::views::filter(isOdd));
     },
     {1, 3, 5},
     true},
    {"transformedFilter",
     [] {
         return twoWalks(std::views::iota(0, 6) | std::views::filter(isOdd) |
                         std::views::transform(square));
     },
     {1, 9, 25},
     true},
    {"istream",
     [] {
         std::istringstream in("10 20\n30");
         return twoWalks(std::views::istream<int>(in));
     },
     {10, 20, 30},
     false},
#endif
};

INSTANTIATE_TEST_SUITE_P(Table, RangeSources, ::testing::ValuesIn(sources),
                         enumproc::testing::ByLabel{});

TEST(RangeEnumerator, RefersToAContainerLvalue)
{
    std::vector<int> v{1};
    RangeEnumerator enor(v);
    v.push_back(2);
    EXPECT_EQ(walk(enor), (std::vector<int>{1, 2}));
}

TEST(RangeEnumerator, WalksANamedInitializerListHeldOrReferredTo)
{
    const std::initializer_list<int> list{4, 5, 6};
    RangeEnumerator<std::initializer_list<int>> held(list);
    RangeEnumerator referred(list);
    EXPECT_EQ(walk(held), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(walk(referred), (std::vector<int>{4, 5, 6}));
}

TEST(RangeEnumerator, HoldsATemporaryContainerPastItsStatement)
{
    RangeEnumerator enor(std::vector<std::string>{"held", "here"});
    std::string joined;
    for (enor.first(); !enor.end(); enor.next()) {
        joined += enor.current();
    }
    EXPECT_EQ(joined, "heldhere");
}

TEST(RangeEnumerator, SecondFirstOfAForwardRangeRestartsAfterAPartialWalk)
{
    const std::list<int> l{1, 2, 3};
    RangeEnumerator enor(l);
    enor.first();
    enor.next();
    ASSERT_EQ(enor.current(), 2);
    enor.first();
    EXPECT_EQ(enor.current(), 1);
}

// A range whose elements read as rvalue references, as through move iterators: reading
// current() must copy, or the second read (the procedures read twice) finds a moved-from item.
struct MovingRange {
    std::vector<std::string>* words;
    [[nodiscard]] auto begin() const { return std::make_move_iterator(words->begin()); }
    [[nodiscard]] auto end() const { return std::make_move_iterator(words->end()); }
};
static_assert(std::is_rvalue_reference_v<std::ranges::range_reference_t<MovingRange&>>);

TEST(RangeEnumerator, CurrentCopiesFromARangeOfRvalueReferencesAndNeverMoves)
{
    std::vector<std::string> words{"a long word, longer than the small-string buffer", "b"};
    MovingRange range{&words};
    RangeEnumerator enor(range);
    enor.first();
    EXPECT_EQ(enor.current(), words.front());
    EXPECT_EQ(enor.current(), "a long word, longer than the small-string buffer");
    EXPECT_EQ(words.front(), "a long word, longer than the small-string buffer");
}

#if ENUMPROC_HAVE_STD_VIEWS
TEST(RangeEnumerator, AFiltersSearchRunsOncePerFirstNotOncePerItem)
{
    const std::vector<int> v{2, 4, 5, 6, 7, 8};
    int asked = 0;
    RangeEnumerator enor(v | std::views::filter([&asked](int e) {
                             ++asked;
                             return e % 2 != 0;
                         }));
    EXPECT_EQ(walk(enor), (std::vector<int>{5, 7}));
    EXPECT_EQ(asked, 6);
}

TEST(RangeEnumerator, SecondFirstOfAnInputRangeGoesOnFromWhereTheWalkStands)
{
    std::istringstream in("1 2 3");
    RangeEnumerator enor(std::views::istream<int>(in));
    enor.first();
    enor.next();
    ASSERT_EQ(enor.current(), 2);
    enor.first();
    EXPECT_EQ(enor.current(), 2);
    enor.next();
    EXPECT_EQ(enor.current(), 3);
    enor.next();
    EXPECT_TRUE(enor.end());
}
#endif

// The patterns over it.
class FirstAbove final : public enumproc::LinSearch<int, false> {
public:
    explicit FirstAbove(int bound) : _bound(bound) {}

protected:
    [[nodiscard]] bool cond(const int& e) const final { return e > _bound; }

private:
    int _bound;
};

using enumproc::testing::Sum;

TEST(RangeEnumerator, LinSearchOverASetFindsTheFirstItemAboveABound)
{
    const std::set<int> s{40, 10, 30, 20};
    RangeEnumerator enor(s);
    FirstAbove pr(15);
    pr.addEnumerator(&enor);
    pr.run();
    ASSERT_TRUE(pr.found());
    EXPECT_EQ(pr.elem(), 20);
}

TEST(RangeEnumerator, SummationOverAVectorRunsTwiceToTheSameSum)
{
    const std::vector<int> v{1, 2, 3, 2147483647};
    RangeEnumerator enor(v);
    Sum pr;
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_EQ(pr.result(), 2147483653LL);
    pr.run();
    EXPECT_EQ(pr.result(), 2147483653LL);
}

#if ENUMPROC_HAVE_STD_VIEWS
TEST(RangeEnumerator, SummationOverAFilteredViewAddsOnlyTheMatches)
{
    const std::vector<int> v{1, 2, 3, 4, 5};
    RangeEnumerator enor(v | std::views::filter(isOdd));
    Sum pr;
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_EQ(pr.result(), 9);
}

TEST(RangeEnumerator, LinSearchOverAnIstreamStopsAndLeavesTheRestUnread)
{
    std::istringstream in("3 8 99 1");
    RangeEnumerator enor(std::views::istream<int>(in));
    FirstAbove pr(5);
    pr.addEnumerator(&enor);
    pr.run();
    ASSERT_TRUE(pr.found());
    EXPECT_EQ(pr.elem(), 8);
    int rest = 0;
    in >> rest;
    EXPECT_EQ(rest, 1);
}
#else
TEST(RangesStdViews, NeedACompilerThatBuildsThem)
{
    GTEST_SKIP() << "this compiler cannot build std::views; their cases are left out";
}
#endif

} // namespace
