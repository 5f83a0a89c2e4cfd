// Whether a caller can reach a class's item hooks, for the checks that they stay protected.
#pragma once

namespace enumproc::testing {

template <typename T>
concept PublicCond = requires(const T& t, const int& e)
{
    t.cond(e);
};
template <typename T>
concept PublicFunc = requires(const T& t, const int& e)
{
    t.func(e);
};

} // namespace enumproc::testing
