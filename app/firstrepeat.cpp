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

bool Kulsokeres::cond(const int& i) const
{
    Belsokeres pr(_x, i);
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
