// The plain-text sink: one line per traced call, on an std::ostream.
#pragma once

#include "enumproc/trace/tracesink.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace enumproc {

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
