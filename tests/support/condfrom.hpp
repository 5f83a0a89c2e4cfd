// A pattern whose cond is a predicate given at construction and records every item it is
// asked about: the test double shared by the tables of the patterns with a pure cond.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace enumproc::testing {

// Predicates that the pattern tables share.
inline bool isEven(int e) { return e % 2 == 0; }
inline bool always(int /*e*/) { return true; }
inline bool never(int /*e*/) { return false; }

// Pattern is any procedure over int with a `bool cond(const int&) const` hook to fill in.
template <typename Pattern>
class CondFrom : public Pattern {
public:
    explicit CondFrom(std::function<bool(int)> pred) : _pred(std::move(pred)) {}
    // Every item cond was asked about, in order, over all runs.
    [[nodiscard]] const std::vector<int>& asked() const { return _asked; }

protected:
    [[nodiscard]] bool cond(const int& e) const override
    {
        _asked.push_back(e);
        return _pred(e);
    }

private:
    std::function<bool(int)> _pred;
    mutable std::vector<int> _asked;
};

} // namespace enumproc::testing
