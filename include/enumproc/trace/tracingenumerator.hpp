// Shows how a run walks an enumerator: a wrapper that forwards every operation to another
// enumerator and writes one line per call.
#pragma once

#include "enumproc/enumerator.hpp"
#include "enumproc/trace/texttrace.hpp"
#include "enumproc/trace/tracecall.hpp"
#include "enumproc/trace/tracesink.hpp"

#include <optional>
#include <ostream>
#include <utility>

namespace enumproc {

// Forwards first(), next(), end() and current() to the enumerator it wraps, unchanged, and
// reports each call: on an std::ostream as one line per call, exactly `first()`, `next()`,
// `end() = true` or `end() = false`, and `current() = ` followed by the item as operator<<
// writes it; for an Item without operator<< the line is `current()` alone. The line of
// first() and next() is written before the call, so that a call that throws (READ_ERROR) is
// the last line; the lines of end() and current() after it, with the answer (without one
// when the call throws).
//
// A procedure walks it as it would walk the wrapped enumerator: attach the wrapper instead
// (pr.addEnumerator(&traced)). It owns neither the enumerator nor the stream or sink: the
// caller keeps them alive while it is used. Nothing of it is compiled into a program that
// does not use it.
template <typename Item>
class TracingEnumerator : public Enumerator<Item> {
public:
    TracingEnumerator(Enumerator<Item>& enor, std::ostream& out)
        : _enor(&enor), _text(std::in_place, out), _sink(&*_text)
    {
    }
    // Reports to sink instead, where a HookTrace writes the procedure's side of the same run.
    TracingEnumerator(Enumerator<Item>& enor, TraceSink& sink) : _enor(&enor), _sink(&sink) {}

    // The sink points into _text: a copy or a move would point into the other object.
    TracingEnumerator(const TracingEnumerator&) = delete;
    TracingEnumerator& operator=(const TracingEnumerator&) = delete;
    TracingEnumerator(TracingEnumerator&&) = delete;
    TracingEnumerator& operator=(TracingEnumerator&&) = delete;
    ~TracingEnumerator() override = default;

    void first() override
    {
        TraceCall call(*_sink, TraceSink::Side::ENUMERATOR, "first()", false);
        _enor->first();
        call.done();
    }
    void next() override
    {
        TraceCall call(*_sink, TraceSink::Side::ENUMERATOR, "next()", false);
        _enor->next();
        call.done();
    }
    [[nodiscard]] bool end() const override
    {
        TraceCall call(*_sink, TraceSink::Side::ENUMERATOR, "end()", true);
        return call.result(_enor->end());
    }
    [[nodiscard]] Item current() const override
    {
        TraceCall call(*_sink, TraceSink::Side::ENUMERATOR, "current()", true);
        return call.item(_enor->current());
    }

private:
    // The enumerator walked; never null, never owned.
    Enumerator<Item>* _enor;
    // The text sink over the caller's stream, when constructed with one.
    std::optional<TextTrace> _text;
    // Where the calls go: &*_text or the caller's sink; never null.
    TraceSink* _sink;
};

} // namespace enumproc
