// The nested search of first-repeat. It has a translation unit of its own so that
// IntervalEnumerator is the only enumerator of int constructed here: g++ then resolves the
// procedures' calls through _enor in time to inline them (it devirtualises them speculatively,
// guarded by a check of the vtable), and the inner search's loop becomes a plain loop. Beside
// the file enumerator, in one unit with main, the same calls stay out-of-line calls, several
// times slower. docs/performance.md has the measurements.
#include "search.hpp"

#include "enumproc/intervalenumerator.hpp"
#include "firstrepeat.hpp"

std::optional<int> first_repeat_index(const std::vector<int>& x)
{
    Kulsokeres pr(x);
    enumproc::IntervalEnumerator enor(1, static_cast<int>(x.size() - 1));
    pr.addEnumerator(&enor);
    pr.run();
    return pr.found() ? std::optional<int>(pr.elem()) : std::nullopt;
}
