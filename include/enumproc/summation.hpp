// The summation pattern: folds the accepted items of an enumeration into one result, or
// collects their images into a vector.
#pragma once

#include "enumproc/comparisons.hpp"
#include "enumproc/dynamictype.hpp"
#include "enumproc/procedure.hpp"

#include <concepts>
#include <vector>

namespace enumproc {

// What the defaults of neutral() and add() need of Value: a value-initialised Value is the
// result of an empty sum, and a + b (converted back to Value, as int arithmetic promotes a
// short) combines two. Every arithmetic type and std::string have both.
template <typename Value>
concept DefaultSummable = std::default_initializable<Value> &&
    requires(const Value& a, const Value& b)
{
    static_cast<Value>(a + b);
};

namespace detail {

// The hooks of the general summation, in their virtual-table order: func, cond, neutral, add.
// Two forms, picked by DefaultSummable<Value>: this one, for a Value without Value{} or a + b,
// leaves neutral and add pure, so a problem class that forgets them is abstract and its
// declaration does not compile.
template <typename Item, typename Value, bool defaulted = DefaultSummable<Value>>
class SummationHooks : public Procedure<Item, Value, Greater<Value>, false> {
protected:
    // The value that item e contributes; called only for items that cond accepts.
    [[nodiscard]] virtual Value func(const Item& e) const = 0;
    // Which items take part; every item unless a derived class says otherwise.
    [[nodiscard, gnu::always_inline]] virtual bool cond(const Item& /*e*/) const { return true; }
    // The result of an empty summation, and the combination of the result so far with one
    // contribution. Value lacks Value{} or a + b, so there is no default to fall back on.
    [[nodiscard]] virtual Value neutral() const = 0; // to override: Value has no Value{} or a + b
    [[nodiscard]] virtual Value add(const Value& a, const Value& b) const = 0; // to override too
};

// For a Value with Value{} and a + b: a sum is one override, func.
template <typename Item, typename Value>
class SummationHooks<Item, Value, true> : public Procedure<Item, Value, Greater<Value>, false> {
protected:
    // The value that item e contributes; called only for items that cond accepts.
    [[nodiscard]] virtual Value func(const Item& e) const = 0;
    // Which items take part; every item unless a derived class says otherwise.
    [[nodiscard, gnu::always_inline]] virtual bool cond(const Item& /*e*/) const { return true; }
    // The result of an empty summation: Value{} unless a derived class says otherwise (1 for
    // a product, say).
    [[nodiscard, gnu::always_inline]] virtual Value neutral() const { return Value{}; }
    // Combines the result so far with one contribution: a + b unless a derived class says
    // otherwise.
    [[nodiscard, gnu::always_inline]] virtual Value add(const Value& a, const Value& b) const
    {
        return static_cast<Value>(a + b);
    }
};

} // namespace detail

// The general form, for a result that is a single value: init() starts from neutral(), and
// body adds func(e) for every item that cond accepts. A derived class supplies func, and may
// narrow cond. neutral() and add() default to Value{} and a + b when Value has them (every
// arithmetic type, std::string), so a plain sum overrides func alone; for any other Value a
// derived class supplies them too. The virtual table is init, body, the rest of Procedure's,
// then func, cond, neutral, add, whichever form of the hooks Value picks.
template <typename Item, typename Value>
class Summation : public detail::SummationHooks<Item, Value> {
protected:
    [[gnu::always_inline]] void init() override { _result = this->neutral(); }
    [[gnu::always_inline]] void body(const Item& e) override
    {
        // Three hook calls: each after the first is told that this object's class is as it
        // was (dynamictype.hpp). Guard: perf.userProgram.sum*Inlined.
        const detail::DynamicType<Procedure<Item, Value, Greater<Value>, false>> self(*this);
        if (this->cond(e)) {
            self.unchanged(this);
            const Value value = this->func(e);
            self.unchanged(this);
            _result = this->add(_result, value);
        }
    }

public:
    Summation() = default;

    // Valid for the object's lifetime; holds the last run's sum.
    [[nodiscard]] const Value& result() const { return _result; }

private:
    Value _result{};
};

// The vector form: appends func(e), in enumeration order, for every item that cond accepts.
// It copies (identity func), filters (cond) and maps (func) an enumeration into a vector; the
// elements may be of another type than the items (Summation<int, std::vector<double>>).
// init() keeps what is there, so a second run appends after the first run's elements.
template <typename Item, typename T>
class Summation<Item, std::vector<T>>
    : public Procedure<Item, std::vector<T>, Greater<std::vector<T>>, false> {
protected:
    [[gnu::always_inline]] void init() override {}
    [[gnu::always_inline]] void body(const Item& e) override
    {
        const detail::DynamicType<Procedure<Item, std::vector<T>, Greater<std::vector<T>>, false>>
            self(*this);
        if (cond(e)) {
            self.unchanged(this);
            _result.push_back(func(e));
        }
    }
    // The element to append for item e; called only for items that cond accepts.
    [[nodiscard]] virtual T func(const Item& e) const = 0;
    // Which items take part; every item unless a derived class says otherwise.
    [[nodiscard, gnu::always_inline]] virtual bool cond(const Item& /*e*/) const { return true; }

public:
    Summation() = default;
    // Starts from the given elements: a run appends after them.
    // NOLINTNEXTLINE(modernize-pass-by-value): the interface takes the start by reference
    explicit Summation(const std::vector<T>& start) : _result(start) {}

    // Valid for the object's lifetime; only ever grows.
    [[nodiscard]] const std::vector<T>& result() const { return _result; }

private:
    std::vector<T> _result;
};

} // namespace enumproc
