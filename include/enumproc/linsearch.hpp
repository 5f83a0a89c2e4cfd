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
    // storing _l only when it changes and the deciding item (at most once a run) [[unlikely]],
    // so that the loop exits straight from that item and is the hand loop otherwise. Guards:
    // perf.nestedSearchInlined, perf.intervalSearchInlined, perf.userProgram.search*.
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
