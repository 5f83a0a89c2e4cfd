// The one interface through which every procedure walks a sequence of items.
#pragma once

#include <utility>

namespace enumproc {

// A walk over a sequence. Users follow one protocol: call first() once; then, while end()
// is false, read current() (as often as they like) and call next(). current() is only
// asked while end() is false. What a second first() does is up to the concrete enumerator.
template <typename Item>
class Enumerator {
protected:
    // Only a concrete enumerator copies or moves itself: through a base reference a copy would
    // take nothing of the walk and slice the rest off. A derived class's implicit operations
    // call these, so it stays exactly as copyable or movable as its own members make it.
    Enumerator(const Enumerator&) = default;
    Enumerator(Enumerator&&) noexcept = default;
    Enumerator& operator=(const Enumerator&) = default;
    Enumerator& operator=(Enumerator&&) noexcept = default;

public:
    Enumerator() = default;

    // Positions the enumerator on the first item of its sequence.
    virtual void first() = 0;
    // Moves to the following item.
    virtual void next() = 0;
    // True once the enumerator stands past the last item.
    [[nodiscard]] virtual bool end() const = 0;
    // The item at the current position, by value.
    [[nodiscard]] virtual Item current() const = 0;

    // Procedures hold enumerators through this base, so destruction must dispatch.
    virtual ~Enumerator() = default;
};

namespace detail {

// The item type of an enumerator class, found through its Enumerator<Item> base (itemOf is
// never called).
template <typename Item>
Item itemOf(const Enumerator<Item>&);
template <typename E>
using ItemOf = decltype(detail::itemOf(std::declval<const E&>()));

} // namespace detail

} // namespace enumproc
