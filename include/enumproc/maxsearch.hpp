// The maximum search pattern: the item whose value is the best, by a comparison, among the
// items that satisfy a condition (a minimum search with Less).
#pragma once

#include "enumproc/comparisons.hpp"
#include "enumproc/dynamictype.hpp"
#include "enumproc/procedure.hpp"

#include <concepts>
#include <type_traits>
#include <utility>

namespace enumproc {

// What MaxSearch needs of Compare: made with Compare{}, it takes two Values and says whether
// the first is better. Greater<Value> needs a > b, Less<Value> a < b.
template <typename Compare, typename Value>
concept ComparesValues = std::default_initializable<Compare> &&
    requires(const Compare& c, const Value& a, const Value& b)
{
    {
        c(a, b)
        } -> std::convertible_to<bool>;
};

// Walks the whole enumeration; for every item that cond accepts it computes func(e), and a
// value replaces the best so far only when Compare{}(value, best) holds. No neutral value is
// needed: the first accepted item starts the search. A derived class supplies func, and may
// narrow cond (a conditional maximum search).
//
// With a strict comparison, ties keep the earliest item: Greater<Value> (the default) gives
// the first maximum, Less<Value> the first minimum.
//
// cond is called exactly once for each item, and func exactly once for each item that cond
// accepts, in enumeration order. The enumerator stands past the end after run(). Item and
// Value must be default-constructible and copyable: the results start, and restart on every
// run, as Item{} and Value{}.
template <typename Item, typename Value = Item, typename Compare = Greater<Value>>
class MaxSearch : public Procedure<Item, Value, Compare, false> {
protected:
    // Each run starts with nothing found; the results of an earlier run are dropped.
    [[gnu::always_inline]] void init() override
    {
        _l = false;
        _opt = Value{};
        _optElem = Item{};
    }
    [[gnu::always_inline]] void body(const Item& e) override
    {
        // func is told that cond left this object's class as it was (dynamictype.hpp).
        const detail::DynamicType<Procedure<Item, Value, Compare, false>> self(*this);
        if (!cond(e)) {
            return;
        }
        // A Compare that cannot compare Values has been reported above: nothing more is
        // compiled for it, so that the report stays the only error.
        if constexpr (ComparesValues<Compare, Value>) {
            self.unchanged(this);
            Value value = func(e);
            // The first accepted item apart from the comparison (not `!_l || Compare{}(...)`),
            // so that the loop keeps the best without a branch. Guard:
            // perf.userProgram.max*FirstItemApart.
            if (!_l) {
                _l = true;
                _opt = std::move(value);
                _optElem = e;
                return;
            }
            // Compare{}(value, _opt), with the library's two comparisons written out, so that
            // body calls nothing and is inlined into a user's loop. Guard:
            // perf.userProgram.max*Inlined.
            bool better = false;
            if constexpr (std::is_same_v<Compare, Greater<Value>>) {
                better = value > _opt;
            } else if constexpr (std::is_same_v<Compare, Less<Value>>) {
                better = value < _opt;
            } else {
                better = Compare{}(value, _opt);
            }
            // Rare after the first items, as in max_element: a branch, not a chain of moves
            // (guards perf.userProgram.max*BetterItemBranched).
            if (better) [[unlikely]] {
                _opt = std::move(value);
                _optElem = e;
            }
        }
    }
    // The value of an item, which the search compares; called once for each accepted item.
    [[nodiscard]] virtual Value func(const Item& e) const = 0;
    // Which items take part; every item unless a derived class says otherwise. Called once
    // for each item, before func.
    [[nodiscard, gnu::always_inline]] virtual bool cond(const Item& /*e*/) const { return true; }

    // Whether some item has been accepted; false after init().
    bool _l{false};
    // The best value so far and the item that gave it; meaningful only while _l is true,
    // and Value{} and Item{} otherwise.
    Value _opt{};
    Item _optElem{};

public:
    // The requirements are checked here rather than in the class body: a failed check in the
    // body would leave the base of the user's class unusable, and every later use of it an
    // error of its own.
    MaxSearch()
    {
        static_assert(ComparesValues<Compare, Value>,
                      "MaxSearch<Item, Value, Compare> compares values with Compare{}(a, b): Value "
                      "needs a > b for Greater<Value> (the default), a < b for Less<Value>");
        static_assert(std::semiregular<Value>,
                      "MaxSearch keeps the best value and starts it as "
                      "Value{}: Value needs a default constructor and a copy");
        static_assert(std::semiregular<Item>,
                      "MaxSearch keeps the best item and starts it as "
                      "Item{}: Item needs a default constructor and a copy");
    }

    // Whether the last run accepted any item; false for an empty enumeration.
    [[nodiscard]] bool found() const { return _l; }
    // The best value of the last run. Read it only when found(): otherwise it is Value{}.
    [[nodiscard]] const Value& opt() const { return _opt; }
    // The earliest accepted item with the best value. Read it only when found(): otherwise
    // it is Item{}.
    [[nodiscard]] const Item& optElem() const { return _optElem; }
};

} // namespace enumproc
