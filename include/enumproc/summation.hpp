// The summation pattern: folds the accepted items of an enumeration into one result, or
// collects their images into a vector.
#pragma once

#include "enumproc/procedure.hpp"

#include <vector>

namespace enumproc {

// The general form, for a result that is a single value: init() starts from neutral(), and
// body adds func(e) for every item that cond accepts. A derived class supplies func, neutral
// and add, and may narrow cond.
template <typename Item, typename Value>
class Summation : public Procedure<Item, Value, Greater<Value>, false> {
protected:
    [[gnu::always_inline]] void init() override { _result = neutral(); }
    [[gnu::always_inline]] void body(const Item& e) override
    {
        if (cond(e)) {
            _result = add(_result, func(e));
        }
    }
    // The value that item e contributes; called only for items that cond accepts.
    [[nodiscard]] virtual Value func(const Item& e) const = 0;
    // Which items take part; every item unless a derived class says otherwise.
    [[nodiscard, gnu::always_inline]] virtual bool cond(const Item& /*e*/) const { return true; }
    // The result of an empty summation.
    [[nodiscard]] virtual Value neutral() const = 0;
    // Combines the result so far with one contribution.
    [[nodiscard]] virtual Value add(const Value& a, const Value& b) const = 0;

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
        if (cond(e)) {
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
