// The two comparisons that the patterns carry as a template argument: Greater and Less.
#pragma once

namespace enumproc {

// A comparison class carried by the patterns as a template argument.
// Callable only for a T with a > b, so that a pattern can ask whether it compares T at all.
template <typename T>
struct Greater {
    [[nodiscard]] constexpr bool operator()(const T& a, const T& b) const requires
        requires(const T& x, const T& y)
    {
        x > y;
    }
    {
        return a > b;
    }
};

// The opposite comparison: a MaxSearch with Less<Value> is a minimum search. Callable only for
// a T with a < b.
template <typename T>
struct Less {
    [[nodiscard]] constexpr bool operator()(const T& a, const T& b) const requires
        requires(const T& x, const T& y)
    {
        x < y;
    }
    {
        return a < b;
    }
};

} // namespace enumproc
