// Enumerates the items of a contiguous sequence that the caller owns: a vector, an array, a span.
#pragma once

#include "enumproc/enumerator.hpp"

#include <cstddef>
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
// enumerator, the caller keeps the sequence alive, unchanged in size, while the walk goes on.
// So a temporary container is refused at compile time; a std::span of storage that lives on
// is the way to walk anything else contiguous. first() restarts at the first item, and next()
// may be called past the end (end() stays true). current() copies the item.
//
// Copyable: a copy walks the same items from the same position.
template <typename Item>
class ArrayEnumerator : public Enumerator<Item> {
public:
    explicit ArrayEnumerator(const std::vector<Item>& v) : _items(v) {}
    explicit ArrayEnumerator(std::span<const Item> items) : _items(items) {}
    // A temporary container would be gone before the first item is read.
    explicit ArrayEnumerator(const std::vector<Item>&&) = delete;
    template <detail::TemporaryContainer Container>
    // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): the enumerator is no range
    explicit ArrayEnumerator(Container&&) = delete;

    void first() override { _pos = 0; }
    void next() override { ++_pos; }
    [[nodiscard]] bool end() const override { return _pos >= _items.size(); }
    // Only while end() is false.
    [[nodiscard]] Item current() const override { return _items[_pos]; }

private:
    // The caller's items, never owned.
    std::span<const Item> _items;
    // The index of the current item; meaningful after first().
    std::size_t _pos{0};
};

// A span of any extent or constness names the item type itself.
template <typename T, std::size_t Extent>
ArrayEnumerator(std::span<T, Extent>) -> ArrayEnumerator<std::remove_cv_t<T>>;

} // namespace enumproc
