// The outer search's condition, the hot part of first-repeat: each call runs one inner search.
//
// It is compiled apart from main, where the file enumerator is built too. Here
// IntervalEnumerator is the only enumerator of int that is constructed, so g++ can resolve the
// inner search's calls through _enor (speculatively, guarded by a check of the vtable) in time
// to inline them, and the inner loop becomes a plain loop; beside a second enumerator type
// those calls stay out-of-line virtual calls, several times slower. docs/performance.md has the
// measurements.
#include "firstrepeat.hpp"

#include "enumproc/intervalenumerator.hpp"

#include <cstddef>
#include <iterator>
#include <vector>

bool Kulsokeres::cond(const int& i) const
{
    // The inner search reads x[0..i] only, so that is all it gets: a copy of the whole sequence
    // would make the time grow with i * n instead of i * i (and, above malloc's mmap threshold,
    // map and fault in every copy).
    const auto last = std::next(_x.begin(), static_cast<std::ptrdiff_t>(i) + 1);
    Belsokeres pr(std::vector<int>(_x.begin(), last), i);
    enumproc::IntervalEnumerator enor(0, i - 1);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.found();
}

std::optional<int> firstRepeatIndex(const std::vector<int>& x)
{
    Kulsokeres pr(x);
    enumproc::IntervalEnumerator enor(1, static_cast<int>(x.size()) - 1);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.found() ? std::optional<int>(pr.elem()) : std::nullopt;
}
