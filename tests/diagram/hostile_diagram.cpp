// Writes the sequence diagram of a traced run over item texts that Mermaid gives a meaning to,
// and beside it the text that each of its messages and lane titles must show, for
// check_rendered.py to render and compare; the same run over plain texts, for a reference.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/trace/mermaidtrace.hpp"
#include "enumproc/trace/tracesink.hpp"
#include "enumproc/trace/tracingenumerator.hpp"

#include <cstddef>
#include <exception>
#include <fstream>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Side = enumproc::TraceSink::Side;

// One text a line, as hexadecimal bytes: any byte, a line break too, survives the file. A
// call's answer follows it on its line after a blank: the two are cut apart.
void writeTexts(const std::string& path, const std::vector<std::vector<std::string>>& texts)
{
    std::ofstream out(path, std::ios::binary);
    for (const std::vector<std::string>& parts : texts) {
        const char* separator = "";
        for (const std::string& text : parts) {
            out << separator;
            separator = " ";
            for (const char ch : text) {
                constexpr std::string_view digits = "0123456789abcdef";
                const auto byte = static_cast<unsigned char>(ch);
                out << digits[byte >> 4U] << digits[byte & 0xFU];
            }
        }
        out << '\n';
    }
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

// The run: the titles of the pattern's and the problem class's lanes, a walk of a traced
// enumerator over items, then a value call on the pattern's lane that nests one on the
// problem class's and answers with answer.
void writeRun(const std::string& base, const std::string& pattern, const std::string& problem,
              const std::vector<std::string>& items, const std::string& answer)
{
    enumproc::MermaidTrace diagram(pattern, problem);
    std::vector<std::vector<std::string>> messages{{"first()"}};
    enumproc::ArrayEnumerator<std::string> inner(items);
    enumproc::TracingEnumerator<std::string> traced(inner, diagram);
    for (traced.first(); !traced.end(); traced.next()) {
        messages.push_back({"end()", "false"});
        messages.push_back({"current()", traced.current()});
        messages.push_back({"next()"});
    }
    messages.push_back({"end()", "true"});

    const std::string& item = items.front();
    diagram.enter(Side::PATTERN, "loopCond()", true);
    diagram.enter(Side::PROBLEM, "cond(" + item + ")", true);
    diagram.leave(item);
    diagram.leave(answer);
    messages.push_back({"loopCond()"});
    messages.push_back({"cond(" + item + ")", item});
    messages.push_back({answer});

    std::ofstream out(base + ".mmd", std::ios::binary);
    out << diagram.diagram();
    if (!out) {
        throw std::runtime_error("cannot write " + base + ".mmd");
    }
    writeTexts(base + ".messages", messages);
    writeTexts(base + ".titles", {{"caller"}, {pattern}, {problem}, {"enumerator"}});
}

} // namespace

int main(int argc, char* argv[])
{
    const std::span args(argv, static_cast<std::size_t>(argc));
    if (args.size() != 2) {
        std::cerr << "usage: hostile_diagram DIRECTORY\n";
        return 2;
    }
    const std::string dir = args[1];
    std::string longText;
    while (longText.size() < 1000) {
        longText += "very long text ";
    }
    const std::vector<std::string> hostile{
        R"(%%{init: {"themeCSS": "text, .messageText {display: none}"}}%%)",
        R"(%%{init: {"theme": "dark"}}%%)",
        "$$x^2$$",
        "$x$ and $$",
        "-->> end",
        "end",
        R"("double" 'single' `back`)",
        "<b>bold</b><br>&amp; &lt; <script>x</script>",
        "%% a comment",
        "100%",
        "#59; #lt; #35;",
        "a;b",
        "wrap:x",
        "nowrap:y",
        // U+FB02 U+00B0 U+00B0 "59" U+00B6 U+00DF: what Mermaid parses an entity into.
        std::string("\xEF\xAC\x82\xC2\xB0\xC2\xB0") + "59\xC2\xB6\xC3\x9F",
        "line\nbreak\r\nand\ttab",
        " blanks at both ends ",
        "",
        // German with umlauts and a check mark, split where a hex escape would run on.
        std::string("\xC3\x9C") + "ber Gr\xC3\xB6\xC3\x9F" + "e \xE2\x9C\x93",
        longText,
    };
    try {
        writeRun(dir + "/hostile", R"(%%{init: {"theme": "forest"}}%%)",
                 R"(wrap:Find<2>; "x" $$y$$ end)", hostile, " wrap:%%{init}%% ");
        writeRun(dir + "/plain", "pattern", "problem class", {"a", "b"}, "true");
    } catch (const std::exception& e) {
        std::cerr << "hostile_diagram: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
