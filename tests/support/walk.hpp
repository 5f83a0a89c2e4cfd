// Walks an enumerator through the whole protocol and collects what it yields.
#pragma once

#include <vector>

namespace enumproc::testing {

// first(), then current() and next() until end(): what every procedure's loop does.
template <typename Enor>
auto walk(Enor& enor)
{
    std::vector<decltype(enor.current())> items;
    for (enor.first(); !enor.end(); enor.next()) {
        items.push_back(enor.current());
    }
    return items;
}

} // namespace enumproc::testing
