// Merges two enumerators whose items are in order into one walk, each item marked with the side
// it came from: union, intersection and differences of two sorted inputs in one pass.
#pragma once

#include "enumproc/comparisons.hpp"
#include "enumproc/enumerator.hpp"

#include <concepts>
#include <functional>
#include <string_view>
#include <utility>

namespace enumproc {

// The errors of every MergeEnumerator, declared once outside the class template, so that one
// catch serves whatever its Item and comparison (as DataFileErrors does for the readers).
class MergeErrors {
public:
    // Thrown by value.
    enum Exceptions {
        LEFT_OUT_OF_ORDER,  // an item of the left enumerator is less than the one before it
        RIGHT_OUT_OF_ORDER, // the same on the right
    };
};

// The error in words, for a message: the side whose input is out of order.
[[nodiscard]] constexpr std::string_view describe(MergeErrors::Exceptions e)
{
    switch (e) {
    case MergeErrors::LEFT_OUT_OF_ORDER:
        return "the left input is not in order";
    case MergeErrors::RIGHT_OUT_OF_ORDER:
        return "the right input is not in order";
    }
    // Only the values above exist; this keeps every path returning.
    return "unknown merge error";
}

// Where a merged item came from: one side alone, or both, an item of each comparing equal.
enum class MergeSide {
    LEFT,
    RIGHT,
    BOTH,
};

// One item of a merged walk: left is the left side's item when side is LEFT or BOTH, right the
// right side's when it is RIGHT or BOTH, and the other one Item{}; item() is the one that is
// there (the left one for BOTH).
template <typename Item>
struct Merged {
    MergeSide side{MergeSide::LEFT};
    Item left{};
    Item right{};

    [[nodiscard]] const Item& item() const { return side == MergeSide::RIGHT ? right : left; }

    [[nodiscard]] friend bool operator==(const Merged&, const Merged&) = default;
};

// A comparison of items by a key: byKey(&Record::name), or byKey(any callable on an item).
template <typename Key>
struct ByKey {
    Key key;

    template <typename Item>
    [[nodiscard]] bool operator()(const Item& a, const Item& b) const
    {
        return std::invoke(key, a) < std::invoke(key, b);
    }
};

template <typename Key>
[[nodiscard]] ByKey<Key> byKey(Key key)
{
    return ByKey<Key>{std::move(key)};
}

// The items of two enumerators, each in non-decreasing order by less (a strict weak order:
// Less<Item>, that is a < b, unless another is given), in one merged order. An item less than
// the other side's comes alone, marked LEFT or RIGHT; an item of each that compare equal come
// together, marked BOTH. Equal items are matched one to one, as std::set_union matches them:
// left 1 1 1 and right 1 1 give BOTH, BOTH, LEFT. So the union is every item, the intersection
// the items marked BOTH, the difference left minus right those marked LEFT, and the symmetric
// difference those not marked BOTH. Of equal items on one side, the earlier comes first.
//
// Each side is walked once, through the protocol, with current() asked once per item, and
// stands at most one item ahead of what the merge has yielded: the merge reads a side's next
// item only when it yields the one before. Each item read is compared with the one before it
// on its side, so an input out of order is found as soon as the merge reaches it: next()
// throws LEFT_OUT_OF_ORDER or RIGHT_OUT_OF_ORDER and the walk is over (end() is true), before
// any item has been yielded out of place.
//
// It owns neither side (a temporary does not bind): the caller keeps both alive while the walk
// goes on, and they are two different enumerators. first() calls first() on both, so a second
// first() restarts or goes on as each side's own does.
template <typename Item, typename Compare = Less<Item>>
class MergeEnumerator : public Enumerator<Merged<Item>>, public MergeErrors {
    static_assert(std::copy_constructible<Item> && std::default_initializable<Item>,
                  "MergeEnumerator<Item> keeps a copy of each side's current item: Item needs a "
                  "copy constructor and a default constructor");
    static_assert(std::predicate<const Compare&, const Item&, const Item&>,
                  "MergeEnumerator<Item, Compare>: Compare must be callable as less(a, b) on two "
                  "Items, giving a bool");

public:
    MergeEnumerator(Enumerator<Item>& left, Enumerator<Item>& right, Compare less = Compare{})
        : _left(&left), _right(&right), _less(std::move(less))
    {
    }
    // A temporary enumerator would be gone before the first item is read.
    MergeEnumerator(Enumerator<Item>&&, Enumerator<Item>&, Compare = Compare{}) = delete;
    MergeEnumerator(Enumerator<Item>&, Enumerator<Item>&&, Compare = Compare{}) = delete;
    MergeEnumerator(Enumerator<Item>&&, Enumerator<Item>&&, Compare = Compare{}) = delete;

    void first() override
    {
        _lEnd = !start(*_left, _l);
        _rEnd = !start(*_right, _r);
        decide();
    }

    // Steps past the current item: the side it came from reads its next item (both sides for
    // an item marked both). Throws LEFT_OUT_OF_ORDER or RIGHT_OUT_OF_ORDER for a side whose
    // next item is less than the one before it.
    void next() override
    {
        if (_side != MergeSide::RIGHT) {
            _lEnd = !step(*_left, _l, LEFT_OUT_OF_ORDER);
        }
        if (_side != MergeSide::LEFT) {
            _rEnd = !step(*_right, _r, RIGHT_OUT_OF_ORDER);
        }
        decide();
    }

    [[nodiscard]] bool end() const override { return _lEnd && _rEnd; }
    // Only while end() is false. The item of a side that has no part in it is Item{}.
    [[nodiscard]] Merged<Item> current() const override
    {
        return {_side, _side != MergeSide::RIGHT ? _l : Item{},
                _side != MergeSide::LEFT ? _r : Item{}};
    }

private:
    // Positions a side on its first item, copied into item; false when it has none.
    static bool start(Enumerator<Item>& side, Item& item)
    {
        side.first();
        if (side.end()) {
            return false;
        }
        item = side.current();
        return true;
    }

    // Moves a side past item to its next one; false at its end. An item less than the one
    // before ends the whole walk and throws error.
    bool step(Enumerator<Item>& side, Item& item, Exceptions error)
    {
        side.next();
        if (side.end()) {
            return false;
        }
        Item following = side.current();
        if (_less(following, item)) {
            _lEnd = true;
            _rEnd = true;
            throw error;
        }
        item = std::move(following);
        return true;
    }

    // Which side the current item comes from, from the two items the sides stand on.
    void decide()
    {
        if (_lEnd || _rEnd) {
            _side = _lEnd ? MergeSide::RIGHT : MergeSide::LEFT;
        } else if (_less(_l, _r)) {
            _side = MergeSide::LEFT;
        } else if (_less(_r, _l)) {
            _side = MergeSide::RIGHT;
        } else {
            _side = MergeSide::BOTH;
        }
    }

    // The two sides, never owned and never null.
    Enumerator<Item>* _left;
    Enumerator<Item>* _right;
    Compare _less;
    // Each side's current item, meaningful while that side has not ended.
    Item _l{};
    Item _r{};
    bool _lEnd{true};
    bool _rEnd{true};
    // Where the current item comes from; meaningful while end() is false.
    MergeSide _side{MergeSide::LEFT};
};

} // namespace enumproc
