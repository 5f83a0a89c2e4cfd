// The selection pattern: the first item of an enumeration that satisfies a condition, which
// is known to exist.
#pragma once

#include "enumproc/procedure.hpp"

namespace enumproc {

// Walks the enumeration until cond holds and stops on that item: unlike LinSearch, the
// enumerator is not stepped over it, so it still stands on the item selected. A derived class
// supplies cond.
//
// The pattern assumes that such an item exists. When the enumeration ends without one, run()
// throws NOT_FOUND (of ProcedureErrors, like MISSING_ENUMERATOR, so one catch serves both);
// current() is never asked past the end.
//
// cond is called exactly once for each item up to and including the selected one, through
// whileCond, and never for an item after it.
template <typename Item>
class Selection : public Procedure<Item, Item, Greater<Item>, false> {
protected:
    // Each run forgets the item of an earlier one.
    void init() override { _elem = Item{}; }
    // The items before the selected one need no processing: the loop only passes over them.
    void body(const Item& /*e*/) override {}
    // Goes on while cond fails; the loop asks it once for each item, so cond is asked once.
    [[nodiscard]] bool whileCond(const Item& e) const override { return !cond(e); }
    // The selection condition, which each concrete selection supplies. It must not change
    // the procedure's state.
    [[nodiscard]] virtual bool cond(const Item& e) const = 0;

public:
    // The loop of Procedure, then the selected item is read where the loop stopped. Throws
    // MISSING_ENUMERATOR without an enumerator and NOT_FOUND when no item satisfies cond.
    void run() override
    {
        Procedure<Item, Item, Greater<Item>, false>::run();
        if (this->_enor->end()) {
            // NOLINTNEXTLINE(misc-throw-by-value-catch-by-reference): the code is the error
            throw ProcedureErrors::NOT_FOUND;
        }
        // The loop stopped on an item that whileCond rejected: end() was false there, and
        // nothing has moved the enumerator since.
        _elem = this->_enor->current();
    }

    // The item selected by the last run. After a run that threw NOT_FOUND it is Item{}.
    [[nodiscard]] const Item& result() const { return _elem; }

protected:
    // The item selected; Item{} from init() until the loop has found it.
    Item _elem{};
};

} // namespace enumproc
