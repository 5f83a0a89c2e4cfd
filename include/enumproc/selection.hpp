// The selection pattern: the first item of an enumeration that satisfies a condition, which
// is known to exist.
#pragma once

#include "enumproc/comparisons.hpp"
#include "enumproc/dynamictype.hpp"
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
// whileCond, and never for an item after it. run() is Procedure's: the error comes from
// loopCond, the one hook that sees the end of the enumeration.
template <typename Item>
class Selection : public Procedure<Item, Item, Greater<Item>, false> {
protected:
    // Each run forgets the item of an earlier one.
    [[gnu::always_inline]] void init() override { _elem = Item{}; }
    // The items before the selected one need no processing: the loop only passes over them.
    [[gnu::always_inline]] void body(const Item& /*e*/) override {}
    // Goes on while cond fails. The loop asks it once for each item, so cond is asked once;
    // on the item that satisfies cond it keeps that item as the result, so that nothing has
    // to read it again after the loop. Final, so that loopCond calls it directly and a user's
    // loop is inlined whole. Guard: perf.userProgram.select*Inlined.
    [[nodiscard, gnu::always_inline]] bool whileCond(const Item& e) const final
    {
        if (!cond(e)) {
            return true;
        }
        _elem = e;
        return false;
    }
    // Procedure's condition, except that reaching the end of the enumeration throws
    // NOT_FOUND: the loop gets there only when no item satisfied cond. An override must keep
    // the throw, or a failed selection returns with result() at Item{}.
    [[nodiscard, gnu::always_inline]] bool loopCond() const override
    {
        // current() is told that end() left the enumerator's class as it was, and cond (in
        // whileCond) that neither changed this object's (dynamictype.hpp).
        const detail::DynamicType<Procedure<Item, Item, Greater<Item>, false>> self(*this);
        const detail::DynamicType<Enumerator<Item>> enor(*this->_enor);
        if (this->_enor->end()) {
            notFound();
        }
        enor.unchanged(this->_enor);
        if constexpr (detail::statesDynamicType) {
            const Item current = this->_enor->current();
            self.unchanged(this);
            return whileCond(current);
        } else {
            // The item as a temporary, so that g++ inlines this hook into a user's loop. Guard:
            // perf.userProgram.select*Inlined.
            return whileCond(this->_enor->current());
        }
    }
    // The selection condition, which each concrete selection supplies. It must not change
    // the procedure's state.
    [[nodiscard]] virtual bool cond(const Item& e) const = 0;

    // The item selected; Item{} from init() until whileCond has found it. Mutable because
    // whileCond, a const hook, is where the item is known.
    mutable Item _elem{};

public:
    // The item selected by the last run. After a run that threw NOT_FOUND it is Item{}.
    [[nodiscard]] const Item& result() const { return _elem; }

private:
    // The throw, out of line: it is taken at most once per run, and kept apart it leaves
    // loopCond small enough to inline. Guard: perf.userProgram.select*ThrowOutOfLine.
    [[noreturn]] static void notFound() { throw ProcedureErrors::NOT_FOUND; }
};

} // namespace enumproc
