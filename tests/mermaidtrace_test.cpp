// MermaidTrace: a traced run drawn as a sequence diagram, whose text (an item's, a lane's
// title) is always the literal text of its arrow or lane.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/trace/hooktrace.hpp"
#include "enumproc/trace/mermaidtrace.hpp"
#include "enumproc/trace/tracesink.hpp"
#include "enumproc/trace/tracingenumerator.hpp"
#include "label.hpp"
#include "trace_problems.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using traceproblems::CountEvens;
using traceproblems::FirstAbove;

using enumproc::HookTrace;

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

TEST(MermaidTrace, DrawsNestedCallsWithActivationsAndLeafCallsAsOneArrow)
{
    CountEvens pr;
    enumproc::IntervalEnumerator enor(1, 1);
    enumproc::MermaidTrace diagram;
    HookTrace<CountEvens> traced(pr, diagram);
    traced.addEnumerator(&enor);
    traced.run();
    EXPECT_EQ(diagram.diagram(), "sequenceDiagram\n"
                                 "    participant C as caller\n"
                                 "    participant P as pattern\n"
                                 "    participant Q as problem class\n"
                                 "    participant E as enumerator\n"
                                 "    C->>+P: run()\n"
                                 "    P->>P: init()\n"
                                 "    P->>+Q: first()\n"
                                 "    Q->>E: first()\n"
                                 "    deactivate Q\n"
                                 "    P->>+P: loopCond()\n"
                                 "    P->>E: end() = false\n"
                                 "    P->>E: current() = 1\n"
                                 "    P->>Q: whileCond(1) = true\n"
                                 "    P-->>-P: true\n"
                                 "    P->>E: current() = 1\n"
                                 "    P->>+P: body(1)\n"
                                 "    P->>Q: cond(1) = false\n"
                                 "    deactivate P\n"
                                 "    P->>E: next()\n"
                                 "    P->>+P: loopCond()\n"
                                 "    P->>E: end() = true\n"
                                 "    P-->>-P: false\n"
                                 "    deactivate P\n");
}

// A run that throws still leaves a whole diagram: every activation the throw left open is
// closed, without an answer that was never given.
TEST(MermaidTrace, ClosesTheCallsThatAThrowLeftOpen)
{
    FirstAbove pr(5);
    enumproc::IntervalEnumerator enor(1, 0);
    enumproc::MermaidTrace diagram;
    HookTrace<FirstAbove> traced(pr, diagram);
    traced.addEnumerator(&enor);
    EXPECT_THROW(traced.run(), FirstAbove::Exceptions);
    const std::string text = diagram.diagram();
    EXPECT_EQ(text.substr(text.find("    P->>+P: loopCond()")), "    P->>+P: loopCond()\n"
                                                                "    P->>E: end() = true\n"
                                                                "    deactivate P\n"
                                                                "    deactivate P\n");
}

struct MermaidTextCase {
    const char* label;
    std::string item;
    // The text of current()'s arrow, after `C->>E: `.
    std::string text;
};

class MermaidText : public ::testing::TestWithParam<MermaidTextCase> {};

// Whatever the item's text, it is the literal text of its own arrow: nothing in it is read as
// a directive, math, markup, an entity, a statement's end or an option.
TEST_P(MermaidText, IsTheLiteralTextOfItsOwnArrow)
{
    const std::vector<std::string> items{GetParam().item};
    enumproc::ArrayEnumerator<std::string> inner(items);
    enumproc::MermaidTrace diagram;
    enumproc::TracingEnumerator<std::string> traced(inner, diagram);
    traced.first();
    (void)traced.current();
    EXPECT_EQ(diagram.diagram(), "sequenceDiagram\n"
                                 "    participant C as caller\n"
                                 "    participant E as enumerator\n"
                                 "    C->>E: first()\n"
                                 "    C->>E: " +
                                     GetParam().text + "\n");
}

const MermaidTextCase mermaidTextCases[] = {
    {"initDirective", R"(%%{init: {"themeCSS": "text {display:none}"}}%%)",
     R"(current() = #37;#37;{init#58; {"themeCSS"#58; "text {display#58;none}"}}#37;#37;)"},
    // `;` would end the statement and `#` start an entity; `<` and `>` would be read as markup.
    {"statementEndEntityAndMarkup", "a;b#c<d>\ne", "current() = a#59;b#35;c#lt;d#gt; e"},
    {"comment", "%% x", "current() = #37;#37; x"},
    {"lonePercent", "50%", "current() = 50#37;"},
    {"math", "$$x^2$$", "current() = #36;#36;x^2#36;#36;"},
    {"arrowAndEnd", "-->> end", "current() = --#gt;#gt; end"},
    {"quotesAndHtml", R"("q" 'a' <b>x</b><br>&amp;)",
     R"(current() = "q" 'a' #lt;b#gt;x#lt;/b#gt;#lt;br#gt;#38;amp#59;)"},
    {"entityCodes", "#59; #lt;", "current() = #35;59#59; #35;lt#59;"},
    {"wrapOption", "wrap:x", "current() = wrap#58;x"},
    // What Mermaid turns an entity into while it parses: as themselves they would decode.
    {"entityPlaceholders", std::string("\xEF\xAC\x82\xC2\xB0\xC2\xB0") + "59\xC2\xB6\xC3\x9F",
     std::string("current() = #64258;\xC2\xB0\xC2\xB0") + "59#182;\xC3\x9F"},
    {"lineBreaks", "a\nb\r\nc", "current() = a b  c"},
    {"carriageReturn", "a\rb", "current() = a b"},
    {"otherControlCharacters", "a\tb\x1b", "current() = a b#32;"},
    {"blankAtTheEnd", "x ", "current() = x#32;"},
    // The answer is cut apart from the call: at 200 bytes of its own.
    {"longText", std::string(300, 'x'), "current() = " + std::string(200, 'x') + "..."},
    // Byte 200 is the second of a two-byte character: the cut comes before the character.
    {"longTextCutBeforeACharacter", std::string(199, 'a') + "\xC3\xA9",
     "current() = " + std::string(199, 'a') + "..."},
    {"longTextOfEntities", std::string(250, '%'),
     [] {
         std::string text = "current() = ";
         for (int i = 0; i < 200; ++i) {
             text += "#37;";
         }
         return text + "...";
     }()},
};

INSTANTIATE_TEST_SUITE_P(ItemText, MermaidText, ::testing::ValuesIn(mermaidTextCases),
                         enumproc::testing::ByLabel{});

// The diagram of a run() that makes one call, call, answered true.
std::string oneCallDiagram(enumproc::MermaidTrace& diagram, const std::string& call)
{
    diagram.enter(enumproc::TraceSink::Side::PATTERN, "run()", false);
    diagram.enter(enumproc::TraceSink::Side::PROBLEM, call, true);
    diagram.leave("true");
    diagram.leave(std::nullopt);
    return diagram.diagram();
}

// A call whose item is too long for an arrow keeps its answer: the call is cut, not the answer
// that says which item decided the search.
TEST(MermaidTrace, KeepsTheAnswerOfACallWithALongItem)
{
    enumproc::MermaidTrace diagram;
    EXPECT_EQ(oneCallDiagram(diagram, "cond(" + std::string(300, 'x') + ")"),
              "sequenceDiagram\n"
              "    participant C as caller\n"
              "    participant P as pattern\n"
              "    participant Q as problem class\n"
              "    C->>+P: run()\n"
              "    P->>Q: cond(" +
                  std::string(195, 'x') +
                  "... = true\n"
                  "    deactivate P\n");
}

// A lane's title is the literal text of the lane, escaped as an item's text is.
TEST(MermaidTrace, EscapesLaneTitlesAsItemText)
{
    enumproc::MermaidTrace diagram("%%{init}%%", "wrap:Find<2>; a\rb ");
    EXPECT_EQ(oneCallDiagram(diagram, "cond(1)"),
              "sequenceDiagram\n"
              "    participant C as caller\n"
              "    participant P as #37;#37;{init}#37;#37;\n"
              "    participant Q as wrap#58;Find#lt;2#gt;#59; a b#32;\n"
              "    C->>+P: run()\n"
              "    P->>Q: cond(1) = true\n"
              "    deactivate P\n");
}

// A value call that makes calls of its own returns with a dashed arrow from its lane (the
// callee's) back to its caller's, which then answers its own caller the same way.
TEST(MermaidTrace, ReturnsANestedValueCallFromTheCalleesLaneToTheCallers)
{
    enumproc::MermaidTrace diagram;
    diagram.enter(enumproc::TraceSink::Side::PATTERN, "loopCond()", true);
    diagram.enter(enumproc::TraceSink::Side::PROBLEM, "whileCond(1)", true);
    diagram.enter(enumproc::TraceSink::Side::ENUMERATOR, "end()", true);
    diagram.leave("false");
    diagram.leave("true");
    diagram.leave("true");
    EXPECT_EQ(diagram.diagram(), "sequenceDiagram\n"
                                 "    participant C as caller\n"
                                 "    participant P as pattern\n"
                                 "    participant Q as problem class\n"
                                 "    participant E as enumerator\n"
                                 "    C->>+P: loopCond()\n"
                                 "    P->>+Q: whileCond(1)\n"
                                 "    Q->>E: end() = false\n"
                                 "    Q-->>-P: true\n"
                                 "    P-->>-C: true\n");
}

} // namespace
