// Any input range of the standard ranges as an enumerator: a container, std::views::iota, a
// filtered or transformed view, std::views::istream.
#pragma once

#include "enumproc/enumerator.hpp"

#include <concepts>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>

namespace enumproc {

namespace detail {

// How RangeEnumerator holds a range given as an R&&, as std::views::all would: a view (copied
// or moved) and a temporary container (moved) by value, a container lvalue by reference.
// Spelled out here because libstdc++'s ref_view and owning_view do not compile under clang 14.
template <typename R>
using HeldRange =
    std::conditional_t<std::ranges::view<std::remove_cvref_t<R>> || !std::is_lvalue_reference_v<R>,
                       std::remove_cvref_t<R>, R>;

// What RangeEnumerator<R> can hold: an input range by value, or an lvalue reference to one. An
// rvalue reference would dangle: a temporary is held by value.
template <typename R>
concept EnumerableRange = std::ranges::input_range<R> && !std::is_rvalue_reference_v<R>;

// An argument whose elements die at the end of the full expression: a range passed as an
// rvalue that is not borrowed (a temporary vector; not a span or a string_view).
template <typename A>
concept TemporaryRange =
    std::ranges::range<std::remove_cvref_t<A>> && !std::is_lvalue_reference_v<A> &&
    !std::ranges::borrowed_range<A>;

// A RangeEnumerator<R> that would refer to the elements of a temporary argument A: R is a
// reference, which would bind the temporary itself, or a view (it does not own its elements)
// made from another range than the view itself.
template <typename R, typename A>
concept WouldDangle = TemporaryRange<A> &&
    (std::is_lvalue_reference_v<R> ||
     (std::ranges::view<R> && !std::same_as<std::remove_cvref_t<A>, R>));

// A std::initializer_list refers to an array that lives only as long as the braced list it
// was made from: held by value like a view, yet a temporary one dangles all the same.
template <typename R>
concept InitializerList =
    std::same_as<R, std::initializer_list<typename std::remove_cvref_t<R>::value_type>>;
// An rvalue of the list, named so that the refusal reads as what it refuses.
template <typename R>
using TemporaryList = std::remove_cvref_t<R>&&;

} // namespace detail

// An enumerator over the items of a range: a container, std::views::iota, a filtered or
// transformed view, std::views::istream. R is what it holds: a reference type refers to a
// container that the caller keeps alive (RangeEnumerator<std::vector<int>&>), an object type
// is a view or a container held inside the enumerator. The deduction guide picks R as
// std::views::all would: `RangeEnumerator enor(v)` refers to the container v, and
// `RangeEnumerator enor(v | std::views::filter(odd))` or `RangeEnumerator
// enor(std::vector<int>{1, 2})` holds the range it is given.
//
// The items are the range's values (range_value_t) and current() returns a copy: for a range
// whose elements read as rvalue references (move iterators, say) it copies rather than moves,
// so reading current() twice, as the procedures do, yields the same item twice.
//
// first() calls the range's begin() and end(). For a forward range it restarts the walk each
// time. An input-only range (std::views::istream) is walked once: a second first() goes on
// from the item the walk stands on, since begin() of such a range need not start again (that
// of std::views::istream reads the next item). The iterator is kept between the calls, so a
// view's begin() (a filter's search for the first match) runs once per first(), not per item.
//
// A reference R, or a view R made from a temporary container (RangeEnumerator<const
// std::vector<int>&> e(load()), RangeEnumerator<std::span<const int>> e(load())), is refused
// at compile time: it would refer to elements that are gone once the statement ends. So is a
// temporary std::initializer_list (RangeEnumerator<std::initializer_list<int>> e({1, 2}), or
// RangeEnumerator e(std::initializer_list<int>{1, 2})), whose array dies with its statement;
// a named list is taken, and walked while it lives.
//
// Neither copyable nor movable: it keeps an iterator into the range it may hold.
template <detail::EnumerableRange R>
class RangeEnumerator : public Enumerator<std::ranges::range_value_t<R>> {
public:
    using Item = std::ranges::range_value_t<R>;
    static_assert(std::copy_constructible<Item>,
                  "RangeEnumerator<R>::current() returns a copy of the current element: the "
                  "range's values need a copy constructor (std::unique_ptr has none)");

    // Takes a reference for a reference R, and the range itself (copied or moved) otherwise.
    // R is not deduced from here (type_identity): only the guide below decides what is held.
    explicit RangeEnumerator(std::type_identity_t<R> range) requires(!detail::InitializerList<R>)
        : _range(std::forward<R>(range))
    {
    }
    // A named list: its array lives as long as the list does.
    explicit RangeEnumerator(const std::remove_cvref_t<R>& list) requires detail::InitializerList<R>
        : _range(list)
    {
    }
    // A temporary list, braced or not: its array is gone once the statement ends.
    explicit RangeEnumerator(detail::TemporaryList<R>) requires detail::InitializerList<R>
    = delete;
    // A reference or a view over a temporary container would dangle once the statement ends:
    // refused, as ArrayEnumerator refuses it. RangeEnumerator<std::vector<int>> (or the
    // deduction guide) holds such a container instead.
    template <typename A>
    requires detail::WouldDangle<R, A>
    // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): only ever deleted
    explicit RangeEnumerator(A&&) = delete;
    // A braced list, which the template above cannot take, makes a temporary container too.
    explicit RangeEnumerator(std::remove_reference_t<R>&&) requires std::is_lvalue_reference_v<R>
    = delete;
    RangeEnumerator(const RangeEnumerator&) = delete;
    RangeEnumerator& operator=(const RangeEnumerator&) = delete;
    RangeEnumerator(RangeEnumerator&&) = delete;
    RangeEnumerator& operator=(RangeEnumerator&&) = delete;
    ~RangeEnumerator() override = default;

    void first() override
    {
        if constexpr (std::ranges::forward_range<R>) {
            _it.emplace(std::ranges::begin(_range));
        } else {
            if (!_it.has_value()) {
                _it.emplace(std::ranges::begin(_range));
            }
        }
        _last = std::ranges::end(_range);
    }
    // Only while end() is false, as the protocol has it.
    void next() override { ++*_it; }
    // Only after first().
    [[nodiscard]] bool end() const override { return *_it == _last; }
    // Only while end() is false.
    [[nodiscard]] Item current() const override
    {
        if constexpr (std::is_rvalue_reference_v<std::ranges::range_reference_t<R>>) {
            const auto& item = **_it;
            return item;
        } else {
            return **_it;
        }
    }

    // The range walked (the caller's container for a reference R): a parallel run splits it
    // into slices.
    [[nodiscard]] const std::remove_reference_t<R>& range() const { return _range; }

private:
    // The range, or a reference to the caller's container.
    R _range;
    // Where the walk stands; empty until the first first().
    std::optional<std::ranges::iterator_t<R>> _it;
    // The range's end, taken by first().
    std::ranges::sentinel_t<R> _last{};
};

template <std::ranges::input_range R>
RangeEnumerator(R&&) -> RangeEnumerator<detail::HeldRange<R>>;

} // namespace enumproc
