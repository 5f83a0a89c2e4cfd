// A traced run as a Mermaid sequence diagram, for a slide or a Markdown page that renders
// Mermaid: the caller, the pattern's hooks, the problem class's hooks and the enumerator as
// four lanes, and every call as an arrow in the order the run makes them.
#pragma once

#include "enumproc/trace/tracesink.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace enumproc {

// Collects the calls of a run (from a HookTrace and its enumerator, or a TracingEnumerator)
// and gives them as a `sequenceDiagram`:
//  - a call that makes no traced call of its own is one arrow, with its answer:
//    `P->>E: end() = false`;
//  - a call that does (run(), loopCond(), a first() that positions the enumerator) is an
//    arrow that activates its lane, the calls it makes, and then the answer as a dashed
//    arrow back (`P-->>-P: true`) or, for a void call (or one that threw, or whose value has
//    no operator<<), `deactivate`.
// The first call comes from the caller lane. Only the lanes that take part are declared.
// Whatever an item's operator<< writes (and whatever a lane's title holds) is the literal
// text of its own statement and changes nothing else in the diagram: every character that
// Mermaid gives a meaning to (`;`, `#`, `<`, `>`, `&`, `%`, `$`, `:`) is written as an
// entity code (`#59;` ...), a line break or any other control character as a blank, a blank
// at either end as `#32;` (Mermaid would trim it), and a text longer than 200 bytes (a call
// and its answer each) is cut to at most 200, never inside a UTF-8 character, and ends in
// `...`.
class MermaidTrace final : public TraceSink {
public:
    // The lanes' titles; the problem class's lane may carry its name ("Belsokeres").
    explicit MermaidTrace(std::string pattern = "pattern", std::string problem = "problem class")
        : _titles{"caller", std::move(pattern), std::move(problem), "enumerator"}
    {
    }

    void enter(Side side, std::string call, bool returnsValue) override
    {
        openPending();
        const std::size_t lane = laneOf(side);
        _used.at(lane) = true;
        _open.push_back({callerLane(), lane, std::move(call), returnsValue, false});
    }

    void leave(std::optional<std::string> value) override
    {
        if (_open.empty()) {
            return;
        }
        Open c = std::move(_open.back());
        _open.pop_back();
        if (!c.opened) {
            // The call and its answer cut apart, so that a long item never cuts the answer off.
            std::string text = shortened(c.call);
            if (c.returnsValue && value) {
                text += " = " + shortened(*value);
            }
            arrow(c.from, "->>", c.to, text);
        } else if (c.returnsValue && value) {
            arrow(c.to, "-->>-", c.from, shortened(*value));
        } else {
            _lines.push_back("    deactivate " + std::string(alias(c.to)));
        }
    }

    // The whole diagram so far: `sequenceDiagram`, the lanes that took part, the arrows.
    [[nodiscard]] std::string diagram() const
    {
        std::string out = "sequenceDiagram\n";
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            if (_used.at(lane)) {
                out += "    participant " + std::string(alias(lane)) + " as " +
                       escaped(shortened(_titles.at(lane))) + "\n";
            }
        }
        for (const std::string& line : _lines) {
            out += line + "\n";
        }
        return out;
    }

private:
    static constexpr std::size_t lanes = 4;
    static constexpr std::size_t callerLaneIndex = 0;

    struct Open {
        std::size_t from;
        std::size_t to;
        std::string call;
        bool returnsValue;
        // Whether its arrow is written already, because it made a call of its own.
        bool opened;
    };

    [[nodiscard]] static std::size_t laneOf(Side side)
    {
        switch (side) {
        case Side::PATTERN:
            return 1;
        case Side::PROBLEM:
            return 2;
        case Side::ENUMERATOR:
            break;
        }
        return 3;
    }

    [[nodiscard]] static std::string_view alias(std::size_t lane)
    {
        constexpr std::array<std::string_view, lanes> names{"C", "P", "Q", "E"};
        return names.at(lane);
    }

    // Who makes a call that starts now: the call running, or the caller.
    [[nodiscard]] std::size_t callerLane()
    {
        if (_open.empty()) {
            _used.at(callerLaneIndex) = true;
            return callerLaneIndex;
        }
        return _open.back().to;
    }

    // The running call makes a call: its arrow goes out first, activating its lane.
    void openPending()
    {
        if (_open.empty() || _open.back().opened) {
            return;
        }
        Open& c = _open.back();
        c.opened = true;
        arrow(c.from, "->>+", c.to, shortened(c.call));
    }

    void arrow(std::size_t from, std::string_view kind, std::size_t to, const std::string& text)
    {
        std::string line = "    ";
        line.append(alias(from)).append(kind).append(alias(to)).append(": ").append(escaped(text));
        _lines.push_back(std::move(line));
    }

    // Where a long text is cut, in bytes: a diagram's whole source has a size limit (50,000
    // characters by default) past which Mermaid draws an error instead of the diagram.
    static constexpr std::size_t maxText = 200;

    // The text, or its first bytes ended in `...` when it is longer than maxText: at most
    // maxText of them, never cut inside a UTF-8 character.
    [[nodiscard]] static std::string shortened(const std::string& text)
    {
        if (text.size() <= maxText) {
            return text;
        }
        std::size_t size = maxText;
        // Never in the middle of a UTF-8 sequence: back to the byte that starts one.
        while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0U) == 0x80U) {
            --size;
        }
        return text.substr(0, size) + "...";
    }

    // The text as the literal text of one statement, nothing else (see the class comment).
    [[nodiscard]] static std::string escaped(std::string_view plain)
    {
        std::string out;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const auto ch = static_cast<unsigned char>(plain[i]);
            const bool edge = i == 0 || i + 1 == plain.size();
            if (ch < 0x20U || ch == 0x7FU) {
                // A line break would end the statement; any control character is a blank.
                out += edge ? "#32;" : " ";
            } else if (ch == ' ' && edge) {
                // Mermaid trims the blanks at the ends of a text.
                out += "#32;";
            } else if (auto entity = entityOf(plain.substr(i)); !entity.code.empty()) {
                out += entity.code;
                i += entity.length - 1;
            } else {
                out += plain[i];
            }
        }
        return out;
    }

    struct Entity {
        std::string_view code;
        std::size_t length;
    };

    // The entity code for the character that starts rest, when Mermaid gives it a meaning:
    // `;` ends a statement, `#` starts an entity, `<`, `>` and `&` are markup, `%%` starts a
    // comment or a directive for the whole diagram, `$$` math, and `wrap:` at the start of a
    // text is an option. U+FB02 and U+00B6 are what Mermaid turns entities into while it
    // parses, and back after: written as themselves they would be read as an entity.
    [[nodiscard]] static Entity entityOf(std::string_view rest)
    {
        switch (rest.front()) {
        case ';':
            return {"#59;", 1};
        case '#':
            return {"#35;", 1};
        case '<':
            return {"#lt;", 1};
        case '>':
            return {"#gt;", 1};
        case '&':
            return {"#38;", 1};
        case '%':
            return {"#37;", 1};
        case '$':
            return {"#36;", 1};
        case ':':
            return {"#58;", 1};
        default:
            break;
        }
        if (rest.starts_with("\xEF\xAC\x82")) {
            return {"#64258;", 3};
        }
        if (rest.starts_with("\xC2\xB6")) {
            return {"#182;", 2};
        }
        return {};
    }

    std::array<std::string, lanes> _titles;
    std::array<bool, lanes> _used{};
    // The calls entered and not yet left, innermost last.
    std::vector<Open> _open;
    // The diagram's statements after the participants.
    std::vector<std::string> _lines;
};

} // namespace enumproc
