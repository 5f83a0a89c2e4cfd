// How a traced operation reports itself to a sink: one call entered and left (TraceCall), and
// the text of its items and answers.
#pragma once

#include "enumproc/trace/tracesink.hpp"

#include <concepts>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

namespace enumproc {

// An item that a trace can show: one that operator<< writes to an std::ostream.
template <typename T>
concept Traceable = requires(std::ostream& os, const T& v)
{
    {
        os << v
        } -> std::convertible_to<std::ostream&>;
};

// The text of an item in a trace line: what its operator<< writes, or "..." for a type that
// has none (so that every item traces, with or without its value).
template <typename T>
[[nodiscard]] std::string traceText(const T& v)
{
    if constexpr (Traceable<T>) {
        std::ostringstream os;
        os << v;
        return os.str();
    } else {
        return "...";
    }
}

// The answer a call gave, for the sink: a bool as true or false (the answers of end(), cond,
// whileCond and loopCond), any other value as its operator<< writes it, and none for a type
// without operator<<, so that the line leaves the value out rather than show a placeholder
// as if it were the value.
template <typename T>
[[nodiscard]] std::optional<std::string> traceResult(const T& v)
{
    if constexpr (std::same_as<T, bool>) {
        return v ? "true" : "false";
    } else if constexpr (Traceable<T>) {
        return traceText(v);
    } else {
        return std::nullopt;
    }
}

// The item that current() returned, for the sink: exactly as its operator<< writes it (a
// bool item as 1 or 0), and none for a type without operator<<.
template <typename T>
[[nodiscard]] std::optional<std::string> traceItem(const T& v)
{
    if constexpr (Traceable<T>) {
        return traceText(v);
    } else {
        return std::nullopt;
    }
}

// One traced call: enters on construction and leaves on done(), or, when the call throws, on
// destruction without a value, so that the sink's nesting stays whole.
class TraceCall {
public:
    TraceCall(TraceSink& sink, TraceSink::Side side, std::string call, bool returnsValue)
        : _sink(&sink)
    {
        _sink->enter(side, std::move(call), returnsValue);
    }
    TraceCall(const TraceCall&) = delete;
    TraceCall& operator=(const TraceCall&) = delete;
    TraceCall(TraceCall&&) = delete;
    TraceCall& operator=(TraceCall&&) = delete;
    ~TraceCall()
    {
        if (!_left) {
            _sink->leave(std::nullopt);
        }
    }

    // The call returned value (a void call passes nothing).
    void done(std::optional<std::string> value = std::nullopt)
    {
        _left = true;
        _sink->leave(std::move(value));
    }

    // Returns v after reporting it: `return call.result(cond(e));`.
    template <typename T>
    T result(T v)
    {
        done(traceResult(v));
        return v;
    }
    // Returns the item v after reporting it as an item (see traceItem).
    template <typename T>
    T item(T v)
    {
        done(traceItem(v));
        return v;
    }

private:
    TraceSink* _sink;
    bool _left{false};
};

} // namespace enumproc
