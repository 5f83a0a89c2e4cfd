// The counting pattern: how many items of an enumeration satisfy a condition.
#pragma once

#include "enumproc/comparisons.hpp"
#include "enumproc/procedure.hpp"

#include <cstdint>

namespace enumproc {

// Walks the whole enumeration and counts the items for which cond holds. A derived class
// supplies cond. cond is called exactly once for each item, in enumeration order, and the
// enumerator stands past the end after run().
//
// The count is a std::uint64_t rather than std::size_t or int: the items need not be in
// memory, and a file may hold more of them than a 32-bit size_t (or any int) can count.
template <typename Item>
class Counting : public Procedure<Item, std::uint64_t, Greater<std::uint64_t>, false> {
protected:
    // Each run counts from zero.
    [[gnu::always_inline]] void init() override { _count = 0; }
    [[gnu::always_inline]] void body(const Item& e) override
    {
        // An addition rather than a branch: whether cond holds is as unpredictable as the
        // items (count_if adds too). Guard: perf.userProgram.count*Inlined.
        _count += cond(e) ? 1U : 0U;
    }
    // Which items are counted; called by body once per item. It must not change the
    // procedure's state: its answer for an item is the item's whole contribution.
    [[nodiscard]] virtual bool cond(const Item& e) const = 0;

    // The count so far; set to 0 by init() at the start of every run.
    std::uint64_t _count{0};

public:
    // The number of items of the last run for which cond held; 0 before any run.
    [[nodiscard]] std::uint64_t result() const { return _count; }
};

} // namespace enumproc
