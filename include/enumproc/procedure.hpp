// The skeleton that every algorithm pattern shares: one processing loop over an enumerator.
#pragma once

// Greater and Less were declared here: kept so that code including this header for them compiles.
#include "enumproc/comparisons.hpp"
#include "enumproc/dynamictype.hpp"
#include "enumproc/enumerator.hpp"
#include "enumproc/procedureerrors.hpp"

namespace enumproc {

namespace detail {

// end(), told to g++ as rare, since it comes once a run: so that g++ aligns a pattern's loop
// as it aligns a hand loop. Guard: perf.userProgram.*LoopAligned; the how is in
// docs/performance.md (procedure.hpp: run() and the hooks).
[[nodiscard, gnu::always_inline]] inline bool walkEnded(bool end)
{
#if defined(__GNUC__) && !defined(__clang__)
    return __builtin_expect(static_cast<long>(end), 0L) != 0L;
#else
    return end;
#endif
}

} // namespace detail

// The abstract base of every pattern. run() drives the attached enumerator through init,
// first, then body(current) and next while loopCond holds. Every step is a virtual call, so a
// pattern (or a problem class derived from one) changes the loop only by overriding hooks.
//
// Value, Compare and optimist are carried for the derived patterns; nothing here uses them.
// Exceptions, MISSING_ENUMERATOR and NOT_FOUND come from ProcedureErrors.
template <typename Item, typename Value, typename Compare, bool optimist>
class Procedure : public ProcedureErrors {
protected:
    Procedure() = default;
    // Copied or moved only as part of a concrete procedure: through a base reference an
    // assignment would copy the enumerator pointer and none of the pattern's state. A
    // derived class's implicit operations call these, so it stays as copyable as it was.
    Procedure(const Procedure&) = default;
    Procedure(Procedure&&) noexcept = default;
    Procedure& operator=(const Procedure&) = default;
    Procedure& operator=(Procedure&&) noexcept = default;

    // Called once at the start of every run, before first(): sets the pattern's starting
    // state (the vector Summation keeps its vector, so that a second run appends).
    virtual void init() = 0;
    // Called with a copy of each item that loopCond lets through, in enumeration order.
    virtual void body(const Item& e) = 0;
    // Positions the enumerator; an override may skip a prefix or start elsewhere.
    [[gnu::always_inline]] virtual void first() { _enor->first(); }
    // Asked before each item reaches body; false ends the loop with the enumerator standing
    // on that item, neither processed nor stepped over.
    [[nodiscard, gnu::always_inline]] virtual bool whileCond(const Item& /*current*/) const
    {
        return true;
    }
    // The loop's condition. current() is asked only when end() is false.
    [[nodiscard, gnu::always_inline]] virtual bool loopCond() const
    {
        // Each call is told that the calls before it left both objects' classes as they were
        // (dynamictype.hpp). Guard: perf.userProgram.*Inlined.
        const detail::DynamicType<Procedure> self(*this);
        const detail::DynamicType<Enumerator<Item>> enor(*_enor);
        if (detail::walkEnded(_enor->end())) {
            return false;
        }
        enor.unchanged(_enor);
        const Item current = _enor->current();
        self.unchanged(this);
        return whileCond(current);
    }

    // The attached enumerator, or null before addEnumerator. Never owned.
    Enumerator<Item>* _enor{nullptr};

public:
    // The processing loop. Throws MISSING_ENUMERATOR, before any hook runs, when no
    // enumerator is attached. May be called again: each run starts over with init().
    //
    // Always inlined, as every hook the library defines, so that on an object of a known class
    // the whole loop is the caller's, without a call. Guards: perf.nestedSearchInlined,
    // perf.userProgram.*Inlined; how, in docs/performance.md (How the compilers build it).
    [[gnu::always_inline]] virtual void run()
    {
        if (_enor == nullptr) {
            throw MISSING_ENUMERATOR;
        }
        // Before each call run() states that no earlier call changed the class of this
        // procedure or of the enumerator it started with (dynamictype.hpp). A hook that
        // attaches another enumerator is not hindered: the statements are about the first one
        // only, and the calls on another go through its virtual table as before.
        const detail::DynamicType<Procedure> self(*this);
        const detail::DynamicType<Enumerator<Item>> enor(*_enor);
        init();
        self.unchanged(this);
        enor.unchanged(_enor);
        first();
        self.unchanged(this);
        enor.unchanged(_enor);
        // The same calls in the same order as `while (loopCond()) { ... }`, the test at the
        // bottom for one branch per item. Guard: perf.userProgram.search*Straight.
        if (loopCond()) {
            do {
                self.unchanged(this);
                enor.unchanged(_enor);
                const Item current = _enor->current();
                self.unchanged(this);
                body(current);
                self.unchanged(this);
                enor.unchanged(_enor);
                _enor->next();
                self.unchanged(this);
                enor.unchanged(_enor);
            } while (loopCond());
        }
    }

    // Attaches the enumerator that run() walks, replacing any earlier one. The procedure does
    // not own it: the caller keeps it alive for as long as run() may be called.
    virtual void addEnumerator(Enumerator<Item>* en) { _enor = en; }

    virtual ~Procedure() = default;
};

} // namespace enumproc
