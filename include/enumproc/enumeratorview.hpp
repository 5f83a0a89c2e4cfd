// Any enumerator as an input view of the standard ranges: items(enor) for a range-for, the
// std::ranges algorithms and the views.
#pragma once

#include "enumproc/enumerator.hpp"

#include <cstddef>
#include <iterator>
#include <ranges>

namespace enumproc {

// The items of an enumerator as an input view; items(enor) makes one. It refers to the
// enumerator and does not own it, so it is cheap to copy, and its iterators stay usable for as
// long as the enumerator lives, even after the view is gone (a borrowed range). It derives
// from view_base rather than view_interface, whose members clang++ 14 cannot compile against
// libstdc++ 12; an input view has no use for them anyway.
//
// It drives the enumerator by its protocol and adds nothing: begin() calls first(), ++ calls
// next(), comparing with end() calls end(), and * calls current(). A range-for and the
// standard algorithms and adaptors make these calls in the protocol's order: first() once per
// begin(), then current() and next() only while end() is false. What a second begin() yields
// is what the enumerator's second first() does: a restart for most, the rest of the file for
// the file enumerator.
template <typename Item>
class EnumeratorView : public std::ranges::view_base {
public:
    class iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using value_type = Item;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        explicit iterator(Enumerator<Item>& enor) : _enor(&enor) {}

        // Only while the iterator does not equal the end.
        [[nodiscard]] Item operator*() const { return _enor->current(); }
        iterator& operator++()
        {
            _enor->next();
            return *this;
        }
        void operator++(int) { _enor->next(); }
        [[nodiscard]] friend bool operator==(const iterator& it, std::default_sentinel_t /*end*/)
        {
            return it._enor->end();
        }

    private:
        // The enumerator being walked, never owned; null only in a default-made iterator.
        Enumerator<Item>* _enor{nullptr};
    };

    EnumeratorView() = default;
    explicit EnumeratorView(Enumerator<Item>& enor) : _enor(&enor) {}

    // Starts a walk: calls the enumerator's first().
    [[nodiscard]] iterator begin() const
    {
        _enor->first();
        return iterator(*_enor);
    }
    [[nodiscard]] std::default_sentinel_t end() const { return std::default_sentinel; }

private:
    // The enumerator being walked, never owned; null only in a default-made view.
    Enumerator<Item>* _enor{nullptr};
};

// The items of enor, for a range-for, the std::ranges algorithms and the views:
// `for (int v : enumproc::items(enor))`. The caller keeps enor alive while the view is used;
// a temporary enumerator does not bind.
template <typename Item>
[[nodiscard]] EnumeratorView<Item> items(Enumerator<Item>& enor)
{
    return EnumeratorView<Item>(enor);
}

} // namespace enumproc

// The view only refers to the enumerator, so its iterators outlive it.
template <typename Item>
inline constexpr bool std::ranges::enable_borrowed_range<enumproc::EnumeratorView<Item>> = true;
