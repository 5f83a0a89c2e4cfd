// Shows the procedure's side of a run: which hook ran, in which order, with which item, for
// any of the library's patterns and any problem class derived from one, `final` or not.
#pragma once

#include "enumproc/counting.hpp"
#include "enumproc/enumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/selection.hpp"
#include "enumproc/summation.hpp"
#include "enumproc/trace/texttrace.hpp"
#include "enumproc/trace/tracecall.hpp"
#include "enumproc/trace/tracesink.hpp"
#include "enumproc/trace/tracingenumerator.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace enumproc {

namespace detail {

// The library pattern a problem class derives from, found by overload resolution: the nearest
// base wins, so Summation<Item, std::vector<T>> is found as such.
template <typename Item, bool optimist>
LinSearch<Item, optimist>* patternOf(LinSearch<Item, optimist>*);
template <typename Item, typename Value>
Summation<Item, Value>* patternOf(Summation<Item, Value>*);
template <typename Item>
Counting<Item>* patternOf(Counting<Item>*);
template <typename Item, typename Value, typename Compare>
MaxSearch<Item, Value, Compare>* patternOf(MaxSearch<Item, Value, Compare>*);
template <typename Item>
Selection<Item>* patternOf(Selection<Item>*);

// Pointers to the pattern's protected hooks, named through a class derived from it (the one
// way the language lets an outside class name them). Called on the problem object they
// dispatch as any virtual call does: to the problem class's override, final or not, public
// or private, or to the default it keeps. Never instantiated as an object.
template <typename Pattern>
struct HookPointers : Pattern {
    static constexpr auto firstHook() { return &HookPointers::first; }
    static constexpr auto whileCondHook() { return &HookPointers::whileCond; }
    static constexpr auto condHook() { return &HookPointers::cond; }
    static constexpr auto funcHook() { return &HookPointers::func; }
    static constexpr auto neutralHook() { return &HookPointers::neutral; }
    static constexpr auto addHook() { return &HookPointers::add; }
    static constexpr auto enumeratorField() { return &HookPointers::_enor; }
};

// Lends the problem object the trace's enumerator for one traced run (its first(), and any
// hook of its own that walks _enor, walk it) and gives it back its own when the run ends,
// returned or thrown: outside a traced run the problem object is as if never traced, and never
// points into the trace, which may be gone before it.
template <typename Pattern, typename Item>
class LentEnumerator {
public:
    LentEnumerator(Pattern& pr, Enumerator<Item>* lent)
        : _pr(&pr), _own(pr.*HookPointers<Pattern>::enumeratorField())
    {
        _pr->*HookPointers<Pattern>::enumeratorField() = lent;
    }
    LentEnumerator(const LentEnumerator&) = delete;
    LentEnumerator& operator=(const LentEnumerator&) = delete;
    LentEnumerator(LentEnumerator&&) = delete;
    LentEnumerator& operator=(LentEnumerator&&) = delete;
    ~LentEnumerator() { _pr->*HookPointers<Pattern>::enumeratorField() = _own; }

private:
    Pattern* _pr;
    // The problem object's own enumerator, null or not.
    Enumerator<Item>* _own;
};

// The text of a call with one argument: "cond(3)".
template <typename T>
[[nodiscard]] std::string hookCallText(const char* hook, const T& arg)
{
    return std::string(hook) + "(" + traceText(arg) + ")";
}

// What every pattern's trace shares: run(), init(), body(e) and loopCond() are the pattern's,
// first() is the problem class's (a pattern leaves it to the problem class, which may skip a
// prefix). Pattern is the problem class's pattern; the derived HookTrace adds the hooks that
// differ from pattern to pattern.
template <typename Problem, typename Pattern, typename Item>
class HookTraceBase : public Pattern {
public:
    // The trace's two constructors, written here once: each class below inherits them, with
    // this access (hence public), so HookTrace has them as they are.
    HookTraceBase(Problem& pr, std::ostream& out)
        : _pr(&pr), _text(std::in_place, out), _sink(&*_text)
    {
    }
    HookTraceBase(Problem& pr, TraceSink& sink) : _pr(&pr), _sink(&sink) {}

protected:
    using Side = TraceSink::Side;

    void init() override
    {
        TraceCall c(*_sink, Side::PATTERN, "init()", false);
        Pattern::init();
        c.done();
    }
    void first() override
    {
        TraceCall c(*_sink, Side::PROBLEM, "first()", false);
        (problem().*HookPointers<Pattern>::firstHook())();
        c.done();
    }
    [[nodiscard]] bool loopCond() const override
    {
        TraceCall c(*_sink, Side::PATTERN, "loopCond()", true);
        return c.result(Pattern::loopCond());
    }
    void body(const Item& e) override
    {
        TraceCall c(*_sink, Side::PATTERN, hookCallText("body", e), false);
        Pattern::body(e);
        c.done();
    }

    // The problem object as its pattern, the type the hook pointers apply to.
    [[nodiscard]] Pattern& problem() const { return *_pr; }
    [[nodiscard]] TraceSink& sink() const { return *_sink; }

public:
    HookTraceBase(const HookTraceBase&) = delete;
    HookTraceBase& operator=(const HookTraceBase&) = delete;
    HookTraceBase(HookTraceBase&&) = delete;
    HookTraceBase& operator=(HookTraceBase&&) = delete;
    ~HookTraceBase() override = default;

    // The traced loop: the pattern's own run(), between the lines of run() itself. The
    // problem object walks the wrapped enumerator during the run only (its first() positions
    // it); without one, the run throws MISSING_ENUMERATOR before any hook.
    void run() override
    {
        TraceCall c(*_sink, Side::PATTERN, "run()", false);
        if (_enor) {
            const LentEnumerator<Pattern, Item> lent(problem(), &*_enor);
            Pattern::run();
        } else {
            Pattern::run();
        }
        c.done();
    }

    // Attaches en, wrapped so that its calls go to the same trace; null detaches, as for any
    // procedure. The problem object's own enumerator is left as it is. (emplace destroys the
    // wrapper before: the pattern points at none meanwhile.)
    void addEnumerator(Enumerator<Item>* en) override
    {
        Pattern::addEnumerator(nullptr);
        if (en == nullptr) {
            _enor.reset();
        } else {
            Pattern::addEnumerator(&_enor.emplace(*en, *_sink));
        }
    }

private:
    // The problem object whose hooks run; never null, never owned.
    Problem* _pr;
    // The text sink over the caller's stream, when constructed with one.
    std::optional<TextTrace> _text;
    // Where the calls go: &*_text or the caller's sink; never null.
    TraceSink* _sink;
    // The attached enumerator, wrapped.
    std::optional<TracingEnumerator<Item>> _enor;
};

// cond, which every pattern leaves to the problem class, asked of the problem object.
template <typename Problem, typename Pattern, typename Item>
class CondHookTrace : public HookTraceBase<Problem, Pattern, Item> {
    using Traced = HookTraceBase<Problem, Pattern, Item>;
    using Side = TraceSink::Side;

public:
    using Traced::Traced;

protected:
    [[nodiscard]] bool cond(const Item& e) const override
    {
        TraceCall c(this->sink(), Side::PROBLEM, hookCallText("cond", e), true);
        return c.result((this->problem().*HookPointers<Pattern>::condHook())(e));
    }
};

// The patterns that leave whileCond to the problem class too (with its default).
template <typename Problem, typename Pattern, typename Item>
class OpenCondHooksTrace : public CondHookTrace<Problem, Pattern, Item> {
    using Traced = CondHookTrace<Problem, Pattern, Item>;
    using Side = TraceSink::Side;

public:
    using Traced::Traced;

protected:
    [[nodiscard]] bool whileCond(const Item& e) const override
    {
        TraceCall c(this->sink(), Side::PROBLEM, hookCallText("whileCond", e), true);
        return c.result((this->problem().*HookPointers<Pattern>::whileCondHook())(e));
    }
};

// The patterns with a func, the Result (a value or an element) that an item contributes.
template <typename Problem, typename Pattern, typename Item, typename Result>
class FuncHookTrace : public OpenCondHooksTrace<Problem, Pattern, Item> {
    using Traced = OpenCondHooksTrace<Problem, Pattern, Item>;
    using Side = TraceSink::Side;

public:
    using Traced::Traced;

protected:
    [[nodiscard]] Result func(const Item& e) const override
    {
        TraceCall c(this->sink(), Side::PROBLEM, hookCallText("func", e), true);
        return c.result((this->problem().*HookPointers<Pattern>::funcHook())(e));
    }
};

} // namespace detail

// The pattern of problem class P: LinSearch<int, false> for first-repeat's Belsokeres
// (app/firstrepeat.hpp).
template <typename Problem>
using PatternOf =
    std::remove_pointer_t<decltype(detail::patternOf(static_cast<Problem*>(nullptr)))>;

// A procedure of Problem's pattern that runs the problem object's hooks and reports every
// call of the run to a trace: run(), the hooks (init, first, loopCond, whileCond, body and
// the pattern's cond, func, neutral, add, each with its item and its answer) and, through
// the enumerator it attaches, first(), next(), end() and current(). Written on an
// std::ostream, the lines are those of TextTrace; a MermaidTrace makes a sequence diagram.
//
// It works without any help from the problem class, which may be `final`: it is not derived
// from Problem but from Problem's pattern. The pattern's own hooks run in it, on its own
// state, and it calls the hooks the pattern leaves to a problem class (cond, func, neutral,
// add, first, and whileCond where the pattern leaves that open) on the problem object,
// through the pattern's virtual table. So the results are read from the HookTrace
// (found(), elem(), result() ...), and the problem object's own results are not touched; the
// problem object walks the same enumerator during each traced run (for its first()) and has
// its own back after it, returned or thrown. The loop is the pattern's
// own run(): the trace shows the calls the library makes, and nothing of it is compiled into
// a program that does not use it. Hence too: the pattern's state starts as a default-
// constructed pattern's, and an override of a hook the pattern fills in (init, body) is not
// what runs; Problem must derive from one of the library's patterns.
//
//     Belsokeres pr(x, 2);
//     enumproc::IntervalEnumerator enor(0, 1);
//     enumproc::HookTrace<Belsokeres> traced(pr, std::cout);
//     traced.addEnumerator(&enor);
//     traced.run();   // every call on std::cout; traced.found() is the answer
template <typename Problem, typename Pattern = PatternOf<Problem>>
class HookTrace;

template <typename Problem, typename Item, bool optimist>
class HookTrace<Problem, LinSearch<Item, optimist>> final
    : public detail::CondHookTrace<Problem, LinSearch<Item, optimist>, Item> {
    using Pattern = LinSearch<Item, optimist>;
    using Base = detail::CondHookTrace<Problem, Pattern, Item>;
    using Side = TraceSink::Side;

protected:
    // The search's own whileCond, on the trace's state.
    [[nodiscard]] bool whileCond(const Item& e) const override
    {
        TraceCall c(this->sink(), Side::PATTERN, detail::hookCallText("whileCond", e), true);
        return c.result(Pattern::whileCond(e));
    }

public:
    using Base::Base;
};

// Selection's whileCond is final (it is where cond is asked and the item kept), so it is not a
// line of the trace: cond's line, inside loopCond's, shows the same answer inverted.
template <typename Problem, typename Item>
class HookTrace<Problem, Selection<Item>> final
    : public detail::CondHookTrace<Problem, Selection<Item>, Item> {
    using Base = detail::CondHookTrace<Problem, Selection<Item>, Item>;

public:
    using Base::Base;
};

template <typename Problem, typename Item>
class HookTrace<Problem, Counting<Item>> final
    : public detail::OpenCondHooksTrace<Problem, Counting<Item>, Item> {
    using Base = detail::OpenCondHooksTrace<Problem, Counting<Item>, Item>;

public:
    using Base::Base;
};

template <typename Problem, typename Item, typename Value, typename Compare>
class HookTrace<Problem, MaxSearch<Item, Value, Compare>> final
    : public detail::FuncHookTrace<Problem, MaxSearch<Item, Value, Compare>, Item, Value> {
    using Base = detail::FuncHookTrace<Problem, MaxSearch<Item, Value, Compare>, Item, Value>;

public:
    using Base::Base;
};

template <typename Problem, typename Item, typename Value>
class HookTrace<Problem, Summation<Item, Value>> final
    : public detail::FuncHookTrace<Problem, Summation<Item, Value>, Item, Value> {
    using Pattern = Summation<Item, Value>;
    using Base = detail::FuncHookTrace<Problem, Pattern, Item, Value>;
    using Side = TraceSink::Side;

protected:
    [[nodiscard]] Value neutral() const override
    {
        TraceCall c(this->sink(), Side::PROBLEM, "neutral()", true);
        return c.result((this->problem().*detail::HookPointers<Pattern>::neutralHook())());
    }
    [[nodiscard]] Value add(const Value& a, const Value& b) const override
    {
        TraceCall c(this->sink(), Side::PROBLEM, "add(" + traceText(a) + ", " + traceText(b) + ")",
                    true);
        return c.result((this->problem().*detail::HookPointers<Pattern>::addHook())(a, b));
    }

public:
    using Base::Base;
};

// The vector form: func gives the element to append; there is no neutral or add.
template <typename Problem, typename Item, typename T>
class HookTrace<Problem, Summation<Item, std::vector<T>>> final
    : public detail::FuncHookTrace<Problem, Summation<Item, std::vector<T>>, Item, T> {
    using Base = detail::FuncHookTrace<Problem, Summation<Item, std::vector<T>>, Item, T>;

public:
    using Base::Base;
};

} // namespace enumproc
