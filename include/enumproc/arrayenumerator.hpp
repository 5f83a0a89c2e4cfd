// Enumerates the items of a contiguous sequence that the caller owns: a vector, an array, a span.
#pragma once

#include "enumproc/enumerator.hpp"

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <ranges>
#include <span>
#include <type_traits>
#include <vector>

namespace enumproc {

namespace detail {

// A contiguous container passed as an rvalue and not borrowed (a span is): its elements die at
// the end of the full expression.
template <typename C>
concept TemporaryContainer = std::ranges::contiguous_range<C> && !std::is_lvalue_reference_v<C> &&
                             !std::ranges::borrowed_range<C>;

} // namespace detail

// Yields the items of the sequence in order. It does not own them: like a procedure with its
// enumerator, the caller keeps them alive. Over a std::vector it takes the vector's data and
// size at each first(), so the vector may be filled, grown or emptied between the walks (an
// enumerator made before its vector is filled walks what the vector holds then); during a walk
// it must not reallocate (a push_back, a reserve), which would leave the enumerator reading
// freed memory. Over a span or a list it takes their address and size when it is made, and
// that storage must stay as it is until the last walk. The elements' values may change in
// between; those are what it yields. So a temporary
// container, or a braced list, is refused at compile time; a std::span of storage that lives
// on is the way to walk anything else contiguous, and an std::initializer_list object that
// lives on is taken as it is. first() restarts at the first item, and next() may be called
// past the end (end() stays true). current() copies the item.
//
// Copyable: a copy walks the same items from the same position.
template <typename Item>
class ArrayEnumerator : public Enumerator<Item> {
public:
    explicit ArrayEnumerator(const std::vector<Item>& v) : _vector(&v) {}
    explicit ArrayEnumerator(std::span<const Item> items) : _items(items) {}
    // A named list: its elements live as long as the list object does. A template, so that it
    // is no initializer-list constructor: a braced list does not reach it, and
    // `ArrayEnumerator enor{std::span(a)}` still deduces the span's item type.
    template <std::same_as<std::initializer_list<Item>> List>
    explicit ArrayEnumerator(const List& items) : _items(items.begin(), items.size())
    {
    }
    // A temporary container would be gone before the first item is read; a braced list makes
    // a temporary vector here.
    explicit ArrayEnumerator(const std::vector<Item>&&) = delete;
    template <detail::TemporaryContainer Container>
    // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): the enumerator is no range
    explicit ArrayEnumerator(Container&&) = delete;

    void first() override
    {
        if (_vector != nullptr) {
            _items = *_vector;
        }
        _pos = 0;
    }
    void next() override { ++_pos; }
    [[nodiscard]] bool end() const override { return _pos >= _items.size(); }
    // Only while end() is false.
    [[nodiscard]] Item current() const override { return _items[_pos]; }

    // The items that a walk from first() yields, the caller's storage (over a vector, what it
    // holds now): a parallel run splits it into slices.
    [[nodiscard]] std::span<const Item> span() const
    {
        return _vector != nullptr ? std::span<const Item>(*_vector) : _items;
    }

private:
    // The caller's vector, never owned, whose items first() takes; null over other storage.
    const std::vector<Item>* _vector{nullptr};
    // The caller's items, never owned: over a vector, those it held at the last first().
    std::span<const Item> _items;
    // The index of the current item; meaningful after first().
    std::size_t _pos{0};
};

// A span of any extent or constness names the item type itself.
template <typename T, std::size_t Extent>
ArrayEnumerator(std::span<T, Extent>) -> ArrayEnumerator<std::remove_cv_t<T>>;

// So does a named std::initializer_list.
template <typename List>
requires std::same_as<List, std::initializer_list<typename List::value_type>>
ArrayEnumerator(const List&)
->ArrayEnumerator<typename List::value_type>;

} // namespace enumproc
