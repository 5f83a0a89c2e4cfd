// The linear search pattern: the first item that satisfies a condition, or whether all do.
#pragma once

#include "enumproc/comparisons.hpp"
#include "enumproc/procedure.hpp"

namespace enumproc {

// Walks the enumerator and hands each item to cond, stopping after the item that decides
// the answer. A derived class supplies cond.
//
// optimist = false, the search: found() tells whether some item satisfies cond, and elem()
// is the first such item.
// optimist = true, the universal check: found() tells whether every item satisfies cond
// (true for an empty enumeration), and when it is false elem() is the first item that fails.
//
// cond is called exactly once for each item up to and including the deciding one. run()
// still calls next() after that item, so the enumerator stands on the item after it.
template <typename Item, bool optimist = false>
class LinSearch : public Procedure<Item, Item, Greater<Item>, optimist> {
protected:
    [[gnu::always_inline]] void init() override { _l = optimist; }
    // The stored copy, not the caller's argument, goes to cond. Leaves _l == cond(_elem),
    // written so that _l is stored only when it changes: in run()'s loop, where whileCond has
    // just seen _l == optimist, the compiler can then drop the second branch, and the loop
    // exits straight from the item that decides (`_l = cond(_elem)` makes g++ compute _l and
    // the end test as flags and join them on every item). The deciding item comes at most
    // once in a run of the default loop, hence [[unlikely]]: without it g++ may lay the loop
    // out with that item's path straight and the path that goes on behind a second taken
    // branch (it did over an ArrayEnumerator, at half the speed).
    [[gnu::always_inline]] void body(const Item& e) override
    {
        _elem = e;
        const bool c = cond(_elem);
        if (c != optimist) [[unlikely]] {
            _l = c;
            return;
        }
        if (_l != optimist) {
            _l = c;
        }
    }
    // Goes on while the answer is still the one assumed at the start.
    [[nodiscard, gnu::always_inline]] bool whileCond(const Item& /*e*/) const override
    {
        return _l == optimist;
    }
    // The search condition, which each concrete search supplies.
    [[nodiscard]] virtual bool cond(const Item& e) const = 0;

    // The answer so far; set by init() at the start of every run.
    bool _l{false};
    // The item last handed to cond.
    Item _elem{};

public:
    [[nodiscard]] bool found() const { return _l; }
    // Read it only when the run decided the answer (see the class comment); otherwise it is
    // the last item examined.
    [[nodiscard]] Item elem() const { return _elem; }
};

} // namespace enumproc
