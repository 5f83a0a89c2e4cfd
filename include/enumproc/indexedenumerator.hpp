// Enumerates the items of another enumerator together with their positions in the walk.
#pragma once

#include "enumproc/dynamictype.hpp"
#include "enumproc/enumerator.hpp"

#include <concepts>
#include <cstdint>
#include <utility>

namespace enumproc {

// An item and its position: index counts from 0 at the first item of a walk. A 64-bit count,
// as Counting's, because the items need not be in memory and a file may hold more of them
// than a 32-bit size_t can count.
template <typename Item>
struct Indexed {
    std::uint64_t index{0};
    Item item{};

    [[nodiscard]] friend bool operator==(const Indexed&, const Indexed&) = default;
};

// Yields Indexed{0, a}, Indexed{1, b}, ... for the items a, b, ... of the enumerator it wraps,
// so that any pattern can report where an item stands: a MaxSearch<Indexed<int>, int> whose
// func returns e.item gives the maximum in opt() and its position in optElem().index, over a
// file or standard input as over a vector.
//
// It does not own the wrapped enumerator (a temporary does not bind): the caller keeps it
// alive while the walk goes on. Every call goes straight to it, so the walk is the wrapped
// one's, a second first() included (a restart for an interval, the rest of the input for a
// file); the index restarts at 0 on every first().
//
// Wrapped is the class the wrapped enumerator is reached as: `IndexedEnumerator enor(items)`
// deduces the class of items, `IndexedEnumerator<int>` takes any Enumerator<int>. Both walk
// alike; the deduced class is what lets a compiler inline the wrapped calls (guards
// perf.userProgram.*IndexedInlined; docs/performance.md, Every build a user has).
template <typename Item, typename Wrapped = Enumerator<Item>>
requires std::derived_from<Wrapped, Enumerator<Item>>
class IndexedEnumerator : public Enumerator<Indexed<Item>> {
public:
    explicit IndexedEnumerator(Wrapped& enor) : _enor(&enor) {}
    // A temporary enumerator would be gone before the first item is read.
    explicit IndexedEnumerator(Wrapped&&) = delete;
    // Two over one wrapped enumerator would step it in turn. Deleted, so that
    // `IndexedEnumerator outer(inner)` over an IndexedEnumerator inner does not compile as a
    // copy of inner: such a wrapper names its type.
    IndexedEnumerator(const IndexedEnumerator&) = delete;
    IndexedEnumerator& operator=(const IndexedEnumerator&) = delete;
    IndexedEnumerator(IndexedEnumerator&&) = delete;
    IndexedEnumerator& operator=(IndexedEnumerator&&) = delete;
    ~IndexedEnumerator() override = default;

    void first() override
    {
        _type = detail::DynamicType<Enumerator<Item>>(*_enor);
        _enor->first();
        _index = 0;
    }
    void next() override
    {
        _type.unchanged(_enor);
        _enor->next();
        ++_index;
    }
    [[nodiscard]] bool end() const override
    {
        _type.unchanged(_enor);
        return _enor->end();
    }
    // Only while end() is false.
    [[nodiscard]] Indexed<Item> current() const override
    {
        _type.unchanged(_enor);
        return {_index, _enor->current()};
    }

private:
    // The wrapped enumerator, never owned and never null.
    Wrapped* _enor;
    // The position of the current item; 0 from first().
    std::uint64_t _index{0};
    // The wrapped enumerator's class as first() found it, stated before each later call
    // (dynamictype.hpp), which the procedure's loop cannot know of itself. So a walk begun while
    // the wrapped enumerator is still being constructed (first() called from a constructor of its
    // class, whose object then becomes one of a derived class) must start over with first() once
    // that construction is done.
    [[no_unique_address]] detail::DynamicType<Enumerator<Item>> _type;
};

// `IndexedEnumerator enor(items)`: the item type and the wrapped enumerator's class deduced.
template <typename E>
IndexedEnumerator(E&) -> IndexedEnumerator<detail::ItemOf<E>, E>;

} // namespace enumproc
