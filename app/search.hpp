// The nested search of first-repeat as one function, compiled in a translation unit of its own
// (search.cpp says why).
#pragma once

#include <optional>
#include <vector>

// The outer search over the indices 1 .. x.size() - 1, as the program runs it: the index of the
// first element that repeats an earlier one, if there is one. x.size() must fit in an int.
[[nodiscard]] std::optional<int> first_repeat_index(const std::vector<int>& x);
