// Two small problem classes that the trace suites run traced: a count of the even items, and
// the first item above a threshold (a Selection, which throws NOT_FOUND when there is none).
#pragma once

#include "enumproc/counting.hpp"
#include "enumproc/selection.hpp"

namespace traceproblems {

class CountEvens final : public enumproc::Counting<int> {
    [[nodiscard]] bool cond(const int& e) const final { return e % 2 == 0; }
};

class FirstAbove final : public enumproc::Selection<int> {
public:
    explicit FirstAbove(int threshold) : _threshold(threshold) {}

private:
    [[nodiscard]] bool cond(const int& e) const final { return e > _threshold; }
    int _threshold;
};

} // namespace traceproblems
