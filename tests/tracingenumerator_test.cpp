// TracingEnumerator: forwards every call unchanged and writes exactly one line per call.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/trace/tracingenumerator.hpp"
#include "label.hpp"
#include "recording.hpp"
#include "walk.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using enumproc::TracingEnumerator;
using enumproc::testing::CallLog;
using enumproc::testing::RecordingEnumerator;
using enumproc::testing::walk;

TEST(TracingEnumerator, ForwardsEachCallOnceAndWritesItsLine)
{
    CallLog log;
    RecordingEnumerator inner({4, 9}, log);
    std::ostringstream out;
    TracingEnumerator<int> traced(inner, out);
    EXPECT_EQ(walk(traced), (std::vector<int>{4, 9}));
    // walk() asks end() and current() once per item, as the wrapped enumerator sees.
    EXPECT_EQ(log, (CallLog{"first", "end", "current", "next", "end", "current", "next", "end"}));
    EXPECT_EQ(out.str(), "first()\n"
                         "end() = false\n"
                         "current() = 4\n"
                         "next()\n"
                         "end() = false\n"
                         "current() = 9\n"
                         "next()\n"
                         "end() = true\n");
}

class FindTwo final : public enumproc::LinSearch<int> {
    [[nodiscard]] bool cond(const int& e) const final { return e == 2; }
};

// The loop of a LinSearch for 2 over 1..3, as the library's procedure makes it: end() and
// current() for loopCond, current() again for body, next() after the deciding item, and the
// walk stopping on 3 without a body.
TEST(TracingEnumerator, ShowsEveryCallOfALinSearchInOrder)
{
    enumproc::IntervalEnumerator enor(1, 3);
    std::ostringstream out;
    TracingEnumerator<int> traced(enor, out);
    FindTwo pr;
    pr.addEnumerator(&traced);
    pr.run();
    EXPECT_TRUE(pr.found());
    EXPECT_EQ(pr.elem(), 2);
    EXPECT_EQ(out.str(), "first()\n"
                         "end() = false\n"
                         "current() = 1\n"
                         "current() = 1\n"
                         "next()\n"
                         "end() = false\n"
                         "current() = 2\n"
                         "current() = 2\n"
                         "next()\n"
                         "end() = false\n"
                         "current() = 3\n");
}

// No operator<< for it.
struct Opaque {
    int v{0};
};

TEST(TracingEnumerator, TracesAnItemWithoutOperatorOutWithoutItsValue)
{
    const std::vector<Opaque> items{{7}};
    enumproc::ArrayEnumerator<Opaque> inner(items);
    std::ostringstream out;
    TracingEnumerator<Opaque> traced(inner, out);
    traced.first();
    ASSERT_FALSE(traced.end());
    EXPECT_EQ(traced.current().v, 7);
    EXPECT_EQ(out.str(), "first()\nend() = false\ncurrent()\n");
}

TEST(TracingEnumerator, WritesItemsAsTheirOperatorDoes)
{
    const std::vector<std::string> items{"two words", ""};
    enumproc::ArrayEnumerator<std::string> inner(items);
    std::ostringstream out;
    TracingEnumerator<std::string> traced(inner, out);
    EXPECT_EQ(walk(traced), items);
    EXPECT_EQ(out.str(), "first()\nend() = false\ncurrent() = two words\nnext()\n"
                         "end() = false\ncurrent() = \nnext()\nend() = true\n");
}

// One bool item, true.
class OneTrue final : public enumproc::Enumerator<bool> {
public:
    void first() override { _done = false; }
    void next() override { _done = true; }
    [[nodiscard]] bool end() const override { return _done; }
    [[nodiscard]] bool current() const override { return true; }

private:
    bool _done{true};
};

// The item exactly as operator<< writes it, a bool as 1; only end()'s answer is a word.
TEST(TracingEnumerator, WritesABoolItemAsItsOperatorDoes)
{
    OneTrue inner;
    std::ostringstream out;
    TracingEnumerator<bool> traced(inner, out);
    EXPECT_EQ(walk(traced), (std::vector<bool>{true}));
    EXPECT_EQ(out.str(), "first()\nend() = false\ncurrent() = 1\nnext()\nend() = true\n");
}

// next() throws on its second call, as a reading enumerator's READ_ERROR does.
class FailingEnumerator final : public enumproc::Enumerator<int> {
public:
    void first() override { _pos = 0; }
    void next() override
    {
        if (++_pos == 2) {
            throw 42;
        }
    }
    [[nodiscard]] bool end() const override { return false; }
    [[nodiscard]] int current() const override { return _pos; }

private:
    int _pos{0};
};

// Its first() throws, as a reading enumerator's first() does on an unreadable file.
class FailingFirst final : public enumproc::Enumerator<int> {
public:
    void first() override { throw 7; }
    void next() override {}
    [[nodiscard]] bool end() const override { return true; }
    [[nodiscard]] int current() const override { return 0; }
};

TEST(TracingEnumerator, WritesTheLineOfAFirstThatThrowsLastAndPassesTheErrorOn)
{
    FailingFirst inner;
    std::ostringstream out;
    TracingEnumerator<int> traced(inner, out);
    try {
        traced.first();
        ADD_FAILURE() << "first() returned";
    } catch (int e) {
        EXPECT_EQ(e, 7);
    }
    EXPECT_EQ(out.str(), "first()\n");
}

TEST(TracingEnumerator, WritesTheLineOfACallThatThrowsAndPassesTheErrorOn)
{
    FailingEnumerator inner;
    std::ostringstream out;
    TracingEnumerator<int> traced(inner, out);
    traced.first();
    traced.next();
    EXPECT_THROW(traced.next(), int);
    EXPECT_EQ(traced.current(), 2);
    EXPECT_EQ(out.str(), "first()\nnext()\nnext()\ncurrent() = 2\n");
}

struct TextCase {
    const char* label;
    std::string item;
    // current()'s line.
    const char* line;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class OneLinePerCall : public ::testing::TestWithParam<TextCase> {};

// Whatever the item's text, each call is one line: a line break in it cannot be read as a
// call never made, and the escape character is escaped too, so the text reads back exactly.
TEST_P(OneLinePerCall, EscapesLineBreaksAndTheBackslash)
{
    const std::vector<std::string> items{GetParam().item};
    enumproc::ArrayEnumerator<std::string> inner(items);
    std::ostringstream out;
    TracingEnumerator<std::string> traced(inner, out);
    EXPECT_EQ(walk(traced), items);
    EXPECT_EQ(out.str(), std::string("first()\nend() = false\n") + GetParam().line +
                             "\nnext()\nend() = true\n");
}

const TextCase textCases[] = {
    {"lineFeedThatLooksLikeACall", "a\nend() = true", "current() = a\\nend() = true"},
    {"carriageReturn", "a\rb", "current() = a\\rb"},
    {"crLf", "\r\n", "current() = \\r\\n"},
    {"backslash", "a\\b", "current() = a\\\\b"},
    {"backslashBeforeN", "\\n", "current() = \\\\n"},
    {"otherControlCharactersAsTheyAre", "a\tb", "current() = a\tb"},
};

INSTANTIATE_TEST_SUITE_P(ItemText, OneLinePerCall, ::testing::ValuesIn(textCases),
                         enumproc::testing::ByLabel{});

} // namespace
