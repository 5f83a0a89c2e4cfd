// The logarithmic search pattern: the first integer of an interval where a monotone condition
// holds, found by halving the interval instead of walking it.
#pragma once

#include "enumproc/intervalenumerator.hpp"
#include "enumproc/procedureerrors.hpp"

#include <cstdint>

namespace enumproc {

// Used as LinSearch<int> over an interval is: a derived class supplies cond, addEnumerator
// attaches an IntervalEnumerator(m, n), run() searches, found() and elem() answer. cond must be
// monotone over m .. n: false up to some integer and true from it on (or false everywhere, or
// true everywhere). found() then tells whether cond holds anywhere, and elem() is the first
// integer where it does: what LinSearch<int> would find, with at most ceil(log2(n - m + 2)) calls
// of cond instead of up to n - m + 1. For a cond that is not monotone, elem() is some integer
// where cond holds right after one where it does not (or m), but not necessarily the first.
//
// It is a pattern that does not walk: halving needs the item in the middle of what is left,
// which an enumerator, one item after another, cannot give. So it is no Procedure and has no
// loop of hooks; it reads only the interval's bounds and never calls first() or next() on it.
// The middle is computed in 64 bits, so every int interval works, INT_MIN .. INT_MAX too.
//
// Errors are those of every procedure: run() with no interval attached throws
// MISSING_ENUMERATOR.
class LogSearch : public ProcedureErrors {
protected:
    LogSearch() = default;
    // Copied or moved only as part of a concrete search, as a Procedure is.
    LogSearch(const LogSearch&) = default;
    LogSearch(LogSearch&&) noexcept = default;
    LogSearch& operator=(const LogSearch&) = default;
    LogSearch& operator=(LogSearch&&) noexcept = default;

    // The condition, asked for integers of the interval only, each at most once in a run. It
    // must not change the search's state.
    [[nodiscard]] virtual bool cond(const int& e) const = 0;

    // The interval, or null before addEnumerator. Never owned.
    IntervalEnumerator* _enor{nullptr};
    // The answer of the last run.
    bool _l{false};
    // When _l is true, the first integer where cond holds.
    int _elem{0};

public:
    virtual ~LogSearch() = default;

    // Attaches the interval that run() searches, replacing any earlier one. The search does not
    // own it: the caller keeps it alive for as long as run() may be called.
    virtual void addEnumerator(IntervalEnumerator* en) { _enor = en; }

    // Halves [lo, hi), the integers not yet decided, keeping cond false below lo and true from
    // hi on; an empty interval asks nothing. Throws MISSING_ENUMERATOR, before cond is asked,
    // when no interval is attached. May be called again: each run starts over.
    virtual void run()
    {
        if (_enor == nullptr) {
            throw MISSING_ENUMERATOR;
        }
        std::int64_t lo = _enor->lower();
        const std::int64_t end = std::int64_t{_enor->upper()} + 1;
        std::int64_t hi = end;
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (cond(static_cast<int>(mid))) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        _l = hi < end;
        if (_l) {
            _elem = static_cast<int>(hi);
        }
    }

    [[nodiscard]] bool found() const { return _l; }
    // Read it only when found() is true.
    [[nodiscard]] int elem() const { return _elem; }
};

} // namespace enumproc
