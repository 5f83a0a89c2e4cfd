// GroupEnumerator: groups of consecutive items with an equal key, each summed up by a pattern
// run over the group's items, over a source walked once.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/counting.hpp"
#include "enumproc/groupenumerator.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/streamenumerator.hpp"
#include "enumproc/summation.hpp"
#include "label.hpp"
#include "recording.hpp"
#include "sum.hpp"
#include "walk.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <random>
#include <sstream>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using enumproc::testing::CallLog;
using enumproc::testing::RecordingEnumerator;
using enumproc::testing::walk;

// A group as the tests compare it: the key and the summary.
using Pair = std::pair<int, long long>;

template <typename Enor>
std::vector<Pair> groupsOf(Enor& enor)
{
    std::vector<Pair> out;
    for (const auto& g : walk(enor)) {
        out.emplace_back(g.key, g.value);
    }
    return out;
}

// Groups by the tens digit; each group's sum, by the library's Summation.
class SumByTens final : public enumproc::GroupEnumerator<int, int, long long> {
public:
    using GroupEnumerator::GroupEnumerator;

private:
    [[nodiscard]] int key(const int& e) const final { return e / 10; }
    [[nodiscard]] long long summary(const int& /*groupKey*/, Items& items) const final
    {
        enumproc::testing::Sum pr;
        pr.addEnumerator(&items);
        pr.run();
        return pr.result();
    }
};

// The same, told its own class and the source's class: the form whose walk a compiler inlines.
template <typename Source>
class NamedSumByTens final
    : public enumproc::GroupEnumerator<int, int, long long, NamedSumByTens<Source>, Source> {
    using Base = enumproc::GroupEnumerator<int, int, long long, NamedSumByTens<Source>, Source>;

public:
    using Base::Base;

private:
    [[nodiscard]] int key(const int& e) const final { return e / 10; }
    [[nodiscard]] long long summary(const int& /*groupKey*/,
                                    typename Base::Items& items) const final
    {
        enumproc::testing::Sum pr;
        pr.addEnumerator(&items);
        pr.run();
        return pr.result();
    }
};
using NamedArraySums = NamedSumByTens<enumproc::ArrayEnumerator<int>>;

// A copy or a move would share the source with the original, each stepping it past the
// other's items, so neither compiles.
static_assert(!std::is_copy_constructible_v<SumByTens> && !std::is_move_constructible_v<SumByTens>);
static_assert(!std::is_copy_constructible_v<NamedArraySums> &&
              !std::is_move_constructible_v<NamedArraySums>);

struct GroupCase {
    const char* label;
    std::vector<int> items;
    std::vector<Pair> groups;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class Groups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(Groups, SumEachRunOfConsecutiveItemsWithAnEqualKey)
{
    const GroupCase& c = GetParam();
    enumproc::ArrayEnumerator<int> source(c.items);
    SumByTens groups(source);
    EXPECT_EQ(groupsOf(groups), c.groups);
    enumproc::ArrayEnumerator<int> again(c.items);
    NamedArraySums named(again);
    EXPECT_EQ(groupsOf(named), c.groups);
}

const GroupCase groupCases[] = {
    {"emptyInput", {}, {}},
    {"oneItem", {7}, {{0, 7}}},
    {"oneGroup", {11, 12, 13}, {{1, 36}}},
    {"everyItemItsOwnGroup", {5, 15, 25}, {{0, 5}, {1, 15}, {2, 25}}},
    // 1x comes back after 2x: a new group, not added to the first.
    {"keyThatComesBackIsANewGroup", {10, 11, 20, 12}, {{1, 21}, {2, 20}, {1, 12}}},
    {"lastGroupOfOneItem", {30, 31, 40}, {{3, 61}, {4, 40}}},
};

INSTANTIATE_TEST_SUITE_P(Table, Groups, ::testing::ValuesIn(groupCases),
                         enumproc::testing::ByLabel{});

// The groups of many generated inputs against a plain loop over the same items: runs of
// equal keys of every length, keys that come back, empty input.
TEST(GroupEnumerator, AgreesWithAPlainLoopOnGeneratedInputs)
{
    std::mt19937 gen(20); // fixed: the same inputs on every run
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> item(0, 39);
    for (int round = 0; round < 500; ++round) {
        std::vector<int> items(static_cast<std::size_t>(length(gen)));
        for (int& e : items) {
            e = item(gen);
        }
        std::vector<Pair> expected;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i == 0 || items[i] / 10 != items[i - 1] / 10) {
                expected.emplace_back(items[i] / 10, 0);
            }
            expected.back().second += items[i];
        }
        enumproc::ArrayEnumerator<int> source(items);
        SumByTens groups(source);
        ASSERT_EQ(groupsOf(groups), expected) << "round " << round;
        NamedArraySums named(source);
        ASSERT_EQ(groupsOf(named), expected) << "round " << round << ", named form";
    }
}

// Each source position asked end() once and current() once for its key; the summary's
// Summation asks current() for loopCond and for body, as its loop does; first() and next()
// once each in order: one walk of the source, never more than one item past the group.
TEST(GroupEnumerator, WalksTheSourceOnceInTheLoopsOrder)
{
    CallLog log;
    RecordingEnumerator source({1, 2, 15}, log);
    SumByTens groups(source);
    groups.first();
    const CallLog firstGroup{"first",   "end",     "current",        // 1: its key
                             "current", "current", "next",    "end", // body of 1
                             "current",                              // 2: its key
                             "current", "current", "next",    "end", // body of 2
                             "current"};                             // 15: another key
    EXPECT_EQ(log, firstGroup);
    ASSERT_FALSE(groups.end());
    EXPECT_EQ(groups.current().value, 3);
    // The source stands on the item after the group, and no further.
    EXPECT_EQ(source.position(), 2U);

    log.clear();
    groups.next();
    EXPECT_EQ(log, (CallLog{"current", "current", "next", "end"}));
    ASSERT_FALSE(groups.end());
    EXPECT_EQ(groups.current().value, 15);

    log.clear();
    groups.next();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(groups.end());
}

// The named form over a recording source, told its class: the same calls of the source in
// the same order as the plain form, and the same groups.
TEST(GroupEnumerator, NamedFormWalksTheSourceAsThePlainFormDoes)
{
    const std::vector<int> items{1, 2, 15, 16, 17, 3, 40};
    CallLog plainLog;
    RecordingEnumerator plainSource(items, plainLog);
    SumByTens plain(plainSource);
    const std::vector<Pair> plainGroups = groupsOf(plain);
    CallLog namedLog;
    RecordingEnumerator namedSource(items, namedLog);
    NamedSumByTens<RecordingEnumerator> named(namedSource);
    EXPECT_EQ(groupsOf(named), plainGroups);
    EXPECT_EQ(namedLog, plainLog);
    EXPECT_EQ(plainGroups, (std::vector<Pair>{{0, 3}, {1, 48}, {0, 3}, {4, 40}}));
}

// Naming a class that is not final: a class derived from it overrides key again, and its
// override is the one called (the call is resolved only where the class is final).
class ByTens : public enumproc::GroupEnumerator<int, int, long long, ByTens> {
public:
    using GroupEnumerator::GroupEnumerator;

protected:
    [[nodiscard]] int key(const int& e) const override { return e / 10; }

private:
    [[nodiscard]] long long summary(const int& /*groupKey*/, Items& items) const final
    {
        enumproc::testing::Sum pr;
        pr.addEnumerator(&items);
        pr.run();
        return pr.result();
    }
};
class ByHundreds final : public ByTens {
public:
    using ByTens::ByTens;

private:
    [[nodiscard]] int key(const int& e) const final { return e / 100; }
};

// The named source's class, and a source of a class derived from it that overrides
// current(): its items are the ones grouped.
class Doubled final : public enumproc::ArrayEnumerator<int> {
public:
    using ArrayEnumerator::ArrayEnumerator;
    [[nodiscard]] int current() const final { return 2 * ArrayEnumerator::current(); }
};

struct OverrideCase {
    const char* label;
    std::vector<Pair> (*groups)(const std::vector<int>& items);
    std::vector<Pair> expected;
};

class NamedFormOverrides : public ::testing::TestWithParam<OverrideCase> {};

TEST_P(NamedFormOverrides, AreCalledAsThePlainFormCallsThem)
{
    const OverrideCase& c = GetParam();
    EXPECT_EQ(c.groups({10, 11, 120, 130, 5}), c.expected);
}

const OverrideCase overrideCases[] = {
    {"keyOfTheNamedClass",
     [](const std::vector<int>& items) {
         enumproc::ArrayEnumerator<int> source(items);
         ByTens groups(source);
         return groupsOf(groups);
     },
     {{1, 21}, {12, 120}, {13, 130}, {0, 5}}},
    {"keyOverriddenBelowTheNamedClass",
     [](const std::vector<int>& items) {
         enumproc::ArrayEnumerator<int> source(items);
         ByHundreds groups(source);
         return groupsOf(groups);
     },
     {{0, 21}, {1, 250}, {0, 5}}},
    {"sourceOfAClassDerivedFromTheNamedOne",
     [](const std::vector<int>& items) {
         Doubled source(items);
         NamedArraySums groups(source);
         return groupsOf(groups);
     },
     {{2, 42}, {24, 240}, {26, 260}, {1, 10}}},
};

INSTANTIATE_TEST_SUITE_P(Table, NamedFormOverrides, ::testing::ValuesIn(overrideCases),
                         enumproc::testing::ByLabel{});

// Is some item of the group odd? The search stops at the first odd one.
class AnyOdd final : public enumproc::GroupEnumerator<int, int, bool> {
public:
    using GroupEnumerator::GroupEnumerator;

private:
    class Odd final : public enumproc::LinSearch<int> {
        [[nodiscard]] bool cond(const int& e) const final { return e % 2 != 0; }
    };
    [[nodiscard]] int key(const int& e) const final { return e / 10; }
    [[nodiscard]] bool summary(const int& /*groupKey*/, Items& items) const final
    {
        Odd pr;
        pr.addEnumerator(&items);
        pr.run();
        return pr.found();
    }
};

TEST(GroupEnumerator, StepsOverTheRestOfAGroupThatTheSummaryLeftEarly)
{
    const std::vector<int> items{11, 12, 14, 20, 22, 31};
    enumproc::ArrayEnumerator<int> source(items);
    AnyOdd groups(source);
    std::vector<std::pair<int, bool>> got;
    for (const auto& g : walk(groups)) {
        got.emplace_back(g.key, g.value);
    }
    EXPECT_EQ(got, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, true}}));
}

// A summary that never walks its items: the group is still stepped over whole.
class KeysOnly final : public enumproc::GroupEnumerator<int, int, int> {
public:
    using GroupEnumerator::GroupEnumerator;

private:
    [[nodiscard]] int key(const int& e) const final { return e / 10; }
    [[nodiscard]] int summary(const int& groupKey, Items& /*items*/) const final
    {
        return groupKey;
    }
};

TEST(GroupEnumerator, StepsOverAGroupThatTheSummaryDidNotWalk)
{
    const std::vector<int> items{1, 2, 13, 14, 5};
    enumproc::ArrayEnumerator<int> source(items);
    KeysOnly groups(source);
    std::vector<int> keys;
    for (const auto& g : walk(groups)) {
        keys.push_back(g.key);
    }
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 0}));
}

// Sums by the tens digit, as SumByTens, but its summary throws on reaching the poisoned item
// (once only, so that a walk started over reads every group whole).
class PoisonedSums final : public enumproc::GroupEnumerator<int, int, long long> {
public:
    PoisonedSums(enumproc::Enumerator<int>& source, int poison)
        : GroupEnumerator(source), _poison(poison)
    {
    }

private:
    class Sum final : public enumproc::Summation<int, long long> {
    public:
        explicit Sum(int& poison) : _poison(&poison) {}

    private:
        [[nodiscard]] long long func(const int& e) const final
        {
            if (e == *_poison) {
                *_poison = -1;
                throw e;
            }
            return e;
        }
        int* _poison;
    };
    [[nodiscard]] int key(const int& e) const final { return e / 10; }
    [[nodiscard]] long long summary(const int& /*groupKey*/, Items& items) const final
    {
        Sum pr(_poison);
        pr.addEnumerator(&items);
        pr.run();
        return pr.result();
    }
    mutable int _poison;
};

struct ThrowCase {
    const char* label;
    std::vector<int> items;
    int poison;
    // The groups yielded before the summary threw.
    std::vector<Pair> before;
};

class ThrowingSummary : public ::testing::TestWithParam<ThrowCase> {};

// A summary that throws ends the walk: end() is true and stays so on a retried next(), which
// reads nothing more; current() is the last group read whole, never the new key with the
// previous value; a first() over a source that starts over reads every group whole again.
TEST_P(ThrowingSummary, EndsTheWalkAndLeavesTheLastWholeGroup)
{
    const ThrowCase& c = GetParam();
    CallLog log;
    RecordingEnumerator source(c.items, log);
    PoisonedSums groups(source, c.poison);
    std::vector<Pair> got;
    bool threw = false;
    try {
        for (groups.first(); !groups.end(); groups.next()) {
            got.emplace_back(groups.current().key, groups.current().value);
        }
    } catch (int e) {
        EXPECT_EQ(e, c.poison);
        threw = true;
    }
    ASSERT_TRUE(threw);
    EXPECT_EQ(got, c.before);
    EXPECT_TRUE(groups.end());
    const Pair last = c.before.empty() ? Pair{} : c.before.back();
    EXPECT_EQ(Pair(groups.current().key, groups.current().value), last);

    log.clear();
    const std::size_t stood = source.position();
    groups.next();
    EXPECT_TRUE(groups.end());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(source.position(), stood);

    std::vector<Pair> whole;
    for (const int e : c.items) {
        if (whole.empty() || whole.back().first != e / 10) {
            whole.emplace_back(e / 10, 0);
        }
        whole.back().second += e;
    }
    EXPECT_EQ(groupsOf(groups), whole);
}

const ThrowCase throwCases[] = {
    {"onTheFirstGroupsFirstItem", {13, 11, 25}, 13, {}},
    // 14 is the second item of its group: the retried next() must not take 15 for a new group.
    {"partWayThroughAGroup", {1, 2, 13, 14, 15, 26}, 14, {{0, 3}}},
    {"onTheLastGroup", {1, 12, 23, 24}, 24, {{0, 1}, {1, 12}}},
};

INSTANTIATE_TEST_SUITE_P(Table, ThrowingSummary, ::testing::ValuesIn(throwCases),
                         enumproc::testing::ByLabel{});

// A summary that steps its items past the group's end: they stay at their end, and the
// groups after it are read whole.
class CountAndOverstep final : public enumproc::GroupEnumerator<int, int, long long> {
public:
    using GroupEnumerator::GroupEnumerator;

private:
    [[nodiscard]] int key(const int& e) const final { return e / 10; }
    [[nodiscard]] long long summary(const int& /*groupKey*/, Items& items) const final
    {
        long long n = 0;
        for (items.first(); !items.end(); items.next()) {
            ++n;
        }
        items.next();
        items.next();
        EXPECT_TRUE(items.end());
        return n;
    }
};

TEST(GroupEnumerator, NextPastTheGroupsEndLeavesItsItemsAtTheEndAndTheNextGroupsWhole)
{
    const std::vector<int> items{1, 2, 13, 14, 15, 26};
    enumproc::ArrayEnumerator<int> source(items);
    CountAndOverstep groups(source);
    EXPECT_EQ(groupsOf(groups), (std::vector<Pair>{{0, 2}, {1, 3}, {2, 1}}));
}

// Over the items 1 2 13 14, its next() from 13 throws, once, as a reading enumerator's
// READ_ERROR does; it counts its calls.
class FailingSource final : public enumproc::Enumerator<int> {
public:
    void first() override
    {
        ++calls;
        _pos = 0;
    }
    void next() override
    {
        ++calls;
        if (_pos == 2 && !_thrown) {
            _thrown = true;
            throw 5;
        }
        ++_pos;
    }
    [[nodiscard]] bool end() const override { return _pos >= _items.size(); }
    [[nodiscard]] int current() const override { return _items.at(_pos); }

    int calls{0};

private:
    std::vector<int> _items{1, 2, 13, 14};
    std::size_t _pos{0};
    bool _thrown{false};
};

// The source's error while the rest of a group is stepped over ends the walk as a summary's
// does: the group is not yielded, and a retried next() does not read 14 as a group.
TEST(GroupEnumerator, ASourceErrorEndsTheWalkAndLeavesTheLastWholeGroup)
{
    FailingSource source;
    KeysOnly groups(source);
    groups.first();
    ASSERT_FALSE(groups.end());
    EXPECT_EQ(groups.current().key, 0);
    EXPECT_THROW(groups.next(), int);
    EXPECT_TRUE(groups.end());
    EXPECT_EQ(groups.current().key, 0);
    const int calls = source.calls;
    groups.next();
    EXPECT_TRUE(groups.end());
    EXPECT_EQ(source.calls, calls);
    std::vector<int> keys;
    for (const auto& g : walk(groups)) {
        keys.push_back(g.key);
    }
    EXPECT_EQ(keys, (std::vector<int>{0, 1}));
}

// Over the items 1 2 13 14; its first() throws when told to, as a reading enumerator's does
// when its input has gone bad.
class RestartFailingSource final : public enumproc::Enumerator<int> {
public:
    void first() override
    {
        if (failFirst) {
            throw 5;
        }
        _pos = 0;
    }
    void next() override { ++_pos; }
    [[nodiscard]] bool end() const override { return _pos >= _items.size(); }
    [[nodiscard]] int current() const override { return _items.at(_pos); }

    bool failFirst{false};

private:
    std::vector<int> _items{1, 2, 13, 14};
    std::size_t _pos{0};
};

// Groups by the tens digit, counting; its key throws when told to.
class KeyFailingGroups final : public enumproc::GroupEnumerator<int, int, long long> {
public:
    using GroupEnumerator::GroupEnumerator;
    bool failKey{false};

private:
    [[nodiscard]] int key(const int& e) const final
    {
        if (failKey) {
            throw 7;
        }
        return e / 10;
    }
    [[nodiscard]] long long summary(const int& /*groupKey*/, Items& items) const final
    {
        enumproc::testing::Sum pr;
        pr.addEnumerator(&items);
        pr.run();
        return pr.result();
    }
};

// An error in a second first() (the source's, or the key of its first item) ends that walk
// as one in a first walk does: end() is true, current() the last group read whole, and a
// next() after it reads nothing, rather than a group made of the old walk's look-ahead.
TEST(GroupEnumerator, AnErrorInASecondFirstEndsTheWalk)
{
    for (const bool sourceFails : {true, false}) {
        SCOPED_TRACE(sourceFails ? "the source's first() throws" : "the key throws");
        RestartFailingSource source;
        KeyFailingGroups groups(source);
        groups.first();
        ASSERT_FALSE(groups.end());
        ASSERT_EQ(groups.current().value, 3);
        source.failFirst = sourceFails;
        groups.failKey = !sourceFails;
        EXPECT_ANY_THROW(groups.first());
        EXPECT_TRUE(groups.end());
        EXPECT_EQ(groups.current().key, 0);
        EXPECT_EQ(groups.current().value, 3);
        source.failFirst = false;
        groups.failKey = false;
        groups.next();
        EXPECT_TRUE(groups.end());
        EXPECT_EQ(groups.current().value, 3);
        // first() starts over.
        EXPECT_EQ(groupsOf(groups), (std::vector<Pair>{{0, 3}, {1, 27}}));
    }
}

// A second first() does what the source's second first() does.
TEST(GroupEnumerator, SecondFirstStartsOverOnASourceThatStartsOver)
{
    enumproc::IntervalEnumerator source(8, 12);
    SumByTens groups(source);
    const std::vector<Pair> expected{{0, 17}, {1, 33}};
    EXPECT_EQ(groupsOf(groups), expected);
    EXPECT_EQ(groupsOf(groups), expected);
}

TEST(GroupEnumerator, SecondFirstGoesOnOverAStreamThatGoesOn)
{
    std::istringstream in("1 2 13\n14 25\n26\n");
    enumproc::StreamEnumerator<int> source(in);
    SumByTens groups(source);
    groups.first();
    ASSERT_FALSE(groups.end());
    EXPECT_EQ(groups.current().value, 3);
    // The stream stood on 13: a second first() drops the rest of that line.
    EXPECT_EQ(groupsOf(groups), (std::vector<Pair>{{1, 14}, {2, 51}}));
}

// The groups are an enumerator like any other: a second pattern runs over them.
class CountBigGroups final : public enumproc::Counting<enumproc::Group<int, long long>> {
    [[nodiscard]] bool cond(const enumproc::Group<int, long long>& g) const final
    {
        return g.value > 20;
    }
};

TEST(GroupEnumerator, IsWalkedByAPatternOverTheGroups)
{
    const std::vector<int> items{10, 11, 20, 12, 13};
    enumproc::ArrayEnumerator<int> source(items);
    SumByTens groups(source);
    CountBigGroups pr;
    pr.addEnumerator(&groups);
    pr.run();
    EXPECT_EQ(pr.result(), std::uint64_t{2});
}

} // namespace
