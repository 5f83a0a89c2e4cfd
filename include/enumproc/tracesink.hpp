// Where a traced run writes its calls: the sink interface that TracingEnumerator and HookTrace
// report to, the plain-text sink, and how an item is written into a trace line.
#pragma once

#include <concepts>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// Receives every traced call as it starts and as it ends, in the order the run makes them; a
// call made while another is running is nested in it. Who reports: TracingEnumerator for the
// four enumerator operations, HookTrace for run() and the hooks of a procedure.
class TraceSink {
public:
    // Which object a call is made on: the pattern's own part of a procedure (run, init, body,
    // loopCond, and the hooks a pattern fills in itself), the problem class's part (the
    // hooks a pattern leaves to it, overridden or kept at their default), or the enumerator.
    enum class Side { PATTERN, PROBLEM, ENUMERATOR };

    // A call starts: call is its text, such as "body(3)"; returnsValue says whether leave()
    // will bring the value it returns.
    virtual void enter(Side side, std::string call, bool returnsValue) = 0;
    // The call entered last and not yet left ends, with its value (none for a void call, or
    // for a value that has no operator<<).
    virtual void leave(std::optional<std::string> value) = 0;

    virtual ~TraceSink() = default;

protected:
    TraceSink() = default;
    TraceSink(const TraceSink&) = default;
    TraceSink& operator=(const TraceSink&) = default;
    TraceSink(TraceSink&&) = default;
    TraceSink& operator=(TraceSink&&) = default;
};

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

// One line per call, written as the call is made:
//  - an enumerator call as its operation, `first()`, `next()`, `end() = true`,
//    `current() = 3` (`current()` alone for an item without operator<<);
//  - a hook as `pattern: init()` or `problem: cond(3) = true`, by the side it runs on.
// A void call is written when it starts, a call with a value when it ends, after the calls
// nested in it (loopCond's end(), current() and whileCond come before `loopCond() = true`).
// Each call is exactly one line whatever its items' text: a line feed in it is written `\n`,
// a carriage return `\r`, and the backslash itself `\\`, so that a line never reads as two
// and the text can be read back exactly.
class TextTrace final : public TraceSink {
public:
    // Writes to out, which the caller keeps alive for as long as calls are traced.
    explicit TextTrace(std::ostream& out) : _out(&out) {}

    void enter(Side side, std::string call, bool returnsValue) override
    {
        std::string line = prefix(side) + escaped(call);
        if (!returnsValue) {
            *_out << line << '\n';
        }
        _open.push_back({std::move(line), returnsValue});
    }

    void leave(std::optional<std::string> value) override
    {
        if (_open.empty()) {
            return;
        }
        Open call = std::move(_open.back());
        _open.pop_back();
        if (!call.returnsValue) {
            return;
        }
        *_out << call.line;
        if (value) {
            *_out << " = " << escaped(*value);
        }
        *_out << '\n';
    }

private:
    [[nodiscard]] static std::string escaped(const std::string& text)
    {
        std::string out;
        out.reserve(text.size());
        for (const char ch : text) {
            switch (ch) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += ch;
            }
        }
        return out;
    }

    [[nodiscard]] static std::string prefix(Side side)
    {
        switch (side) {
        case Side::PATTERN:
            return "pattern: ";
        case Side::PROBLEM:
            return "problem: ";
        case Side::ENUMERATOR:
            break;
        }
        return {};
    }

    struct Open {
        std::string line;
        bool returnsValue;
    };

    std::ostream* _out;
    // The calls entered and not yet left, innermost last.
    std::vector<Open> _open;
};

} // namespace enumproc
