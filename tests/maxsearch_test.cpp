// MaxSearch: the best value among accepted items, ties kept at the earliest, a minimum with
// Less, and what the results hold when nothing is accepted.
#include "condfrom.hpp"
#include "enumproc/enumerator.hpp"
#include "enumproc/maxsearch.hpp"
#include "label.hpp"
#include "recording.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// What MaxSearch asks of Compare and Value: the comparisons are callable exactly for the
// Values that have the operator they use, so that a Value without it is refused by name.
namespace order {

struct Unordered {
    int v{0};
};
struct OnlyGreater {
    int v{0};
    friend bool operator>(OnlyGreater a, OnlyGreater b) { return a.v > b.v; }
};
} // namespace order

static_assert(enumproc::ComparesValues<enumproc::Greater<int>, int>);
static_assert(enumproc::ComparesValues<enumproc::Less<std::string>, std::string>);
static_assert(enumproc::ComparesValues<enumproc::Greater<order::OnlyGreater>, order::OnlyGreater>);
static_assert(!enumproc::ComparesValues<enumproc::Less<order::OnlyGreater>, order::OnlyGreater>);
static_assert(!enumproc::ComparesValues<enumproc::Greater<order::Unordered>, order::Unordered>);
static_assert(
    !std::is_invocable_v<enumproc::Greater<order::Unordered>, order::Unordered, order::Unordered>);

namespace {

using enumproc::testing::ByLabel;
using enumproc::testing::CallLog;
using enumproc::testing::RecordingEnumerator;

using Func = int (*)(int);
using Pred = bool (*)(int);

int identity(int e) { return e; }
int magnitude(int e) { return std::abs(e); }
using enumproc::testing::always;
using enumproc::testing::isEven;
using enumproc::testing::never;

// A search whose value and condition are functions; it records every item they are given.
// With cond left null the pattern's own cond (every item) is kept.
template <typename Compare>
class Best final : public enumproc::MaxSearch<int, int, Compare> {
public:
    Best(Func value, Pred pred) : _func(value), _pred(pred) {}
    [[nodiscard]] const std::vector<int>& condAsked() const { return _condAsked; }
    [[nodiscard]] const std::vector<int>& funcAsked() const { return _funcAsked; }

private:
    [[nodiscard]] int func(const int& e) const final
    {
        _funcAsked.push_back(e);
        return _func(e);
    }
    [[nodiscard]] bool cond(const int& e) const final
    {
        _condAsked.push_back(e);
        return _pred == nullptr ? enumproc::MaxSearch<int, int, Compare>::cond(e) : _pred(e);
    }

    Func _func;
    Pred _pred;
    mutable std::vector<int> _condAsked;
    mutable std::vector<int> _funcAsked;
};

using Max = Best<enumproc::Greater<int>>;
using Min = Best<enumproc::Less<int>>;

// The tie rows keep the earliest item because both comparisons are strict: an equal value
// never replaces the best. They are constexpr, usable wherever a comparison is.
static_assert(enumproc::Greater<int>{}(2, 1) && !enumproc::Greater<int>{}(1, 1) &&
              !enumproc::Greater<int>{}(1, 2));
static_assert(enumproc::Less<int>{}(1, 2) && !enumproc::Less<int>{}(1, 1) &&
              !enumproc::Less<int>{}(2, 1));

struct MaxSearchRow {
    std::string label;
    bool minimum; // Less instead of Greater
    std::vector<int> items;
    Func func;
    Pred pred; // null: the pattern's default cond
    bool found;
    int opt;
    int optElem;
};

// Named by its label in ctest -N and in failure messages, as in the other tables.
// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class MaxSearchTable : public ::testing::TestWithParam<MaxSearchRow> {};

template <typename Search>
void check(const MaxSearchRow& row)
{
    CallLog log;
    RecordingEnumerator enor(row.items, log);
    Search pr(row.func, row.pred);
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_EQ(pr.found(), row.found);
    EXPECT_EQ(pr.opt(), row.opt);
    EXPECT_EQ(pr.optElem(), row.optElem);
    // cond once per item, func once per accepted item, both in enumeration order.
    EXPECT_EQ(pr.condAsked(), row.items);
    std::vector<int> accepted;
    for (const int e : row.items) {
        if (row.pred == nullptr || row.pred(e)) {
            accepted.push_back(e);
        }
    }
    EXPECT_EQ(pr.funcAsked(), accepted);
    EXPECT_EQ(enor.position(), row.items.size());
}

TEST_P(MaxSearchTable, FindsTheEarliestBestAcceptedItem)
{
    const MaxSearchRow& row = GetParam();
    if (row.minimum) {
        check<Min>(row);
    } else {
        check<Max>(row);
    }
}

// Nothing found leaves opt() and optElem() at Value{} and Item{}: 0 here.
INSTANTIATE_TEST_SUITE_P(
    MaxSearch, MaxSearchTable,
    ::testing::Values(
        MaxSearchRow{"emptyFindsNothing", false, {}, identity, nullptr, false, 0, 0},
        MaxSearchRow{"oneItem", false, {7}, identity, nullptr, true, 7, 7},
        MaxSearchRow{"bestFirst", false, {9, 2, 5}, identity, nullptr, true, 9, 9},
        MaxSearchRow{"bestLast", false, {2, 5, 9}, identity, nullptr, true, 9, 9},
        MaxSearchRow{
            "allNegativeNeedsNoNeutral", false, {-3, -1, -2}, identity, nullptr, true, -1, -1},
        MaxSearchRow{"tieKeepsTheEarliest", false, {3, -5, 5, 1}, magnitude, nullptr, true, 5, -5},
        MaxSearchRow{"valueIsFuncNotItem", false, {4, -6, 5}, magnitude, nullptr, true, 6, -6},
        MaxSearchRow{"condNarrowsTheSearch", false, {3, 9, 4, 7, 2}, identity, isEven, true, 4, 4},
        MaxSearchRow{"condAcceptsAll", false, {1, 8, 3}, identity, always, true, 8, 8},
        MaxSearchRow{"condAcceptsNone", false, {1, 8, 3}, identity, never, false, 0, 0},
        MaxSearchRow{"condAcceptsOnlyTheLast", false, {9, 7, 2}, identity, isEven, true, 2, 2},
        MaxSearchRow{"minimumEmpty", true, {}, identity, nullptr, false, 0, 0},
        MaxSearchRow{"minimumOneItem", true, {7}, identity, nullptr, true, 7, 7},
        MaxSearchRow{
            "minimumAllPositiveNeedsNoNeutral", true, {4, 2, 3}, identity, nullptr, true, 2, 2},
        MaxSearchRow{
            "minimumTieKeepsTheEarliest", true, {4, -2, 2, 9}, magnitude, nullptr, true, 2, -2},
        MaxSearchRow{"minimumConditional", true, {1, 8, 3, 6}, identity, isEven, true, 6, 6}),
    ByLabel{});

TEST(MaxSearch, SecondRunForgetsWhatTheFirstFound)
{
    CallLog log;
    RecordingEnumerator some({2, 8, 5}, log);
    Max pr(identity, nullptr);
    pr.addEnumerator(&some);
    pr.run();
    pr.run();
    EXPECT_TRUE(pr.found());
    EXPECT_EQ(pr.opt(), 8);
    EXPECT_EQ(pr.optElem(), 8);
    RecordingEnumerator none({}, log);
    pr.addEnumerator(&none);
    pr.run();
    EXPECT_FALSE(pr.found());
    EXPECT_EQ(pr.opt(), 0);
    EXPECT_EQ(pr.optElem(), 0);
}

// A value of another type than the item: the longest word, whose value is its length.
class Longest final : public enumproc::MaxSearch<std::string, std::size_t> {
    [[nodiscard]] std::size_t func(const std::string& e) const final { return e.size(); }
};

// Words as items, walked from a vector.
class Words final : public enumproc::Enumerator<std::string> {
public:
    explicit Words(std::vector<std::string> words) : _words(std::move(words)) {}
    void first() override { _pos = 0; }
    void next() override { ++_pos; }
    [[nodiscard]] bool end() const override { return _pos >= _words.size(); }
    [[nodiscard]] std::string current() const override { return _words.at(_pos); }

private:
    std::vector<std::string> _words;
    std::size_t _pos{0};
};

TEST(MaxSearch, ValueOfAnotherTypeThanTheItem)
{
    Words enor({"of", "three", "words", "a"});
    Longest pr;
    pr.addEnumerator(&enor);
    pr.run();
    ASSERT_TRUE(pr.found());
    EXPECT_EQ(pr.opt(), 5U);
    EXPECT_EQ(pr.optElem(), "three");
}

} // namespace
