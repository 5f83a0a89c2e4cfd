// `user-program`: runs every pattern of user_program.cpp beside its hand loop over the same
// numbers and fails (status 1, one line on stderr per disagreement) when they differ. The
// perf guard tests read its machine code.
#include "user_program.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Disagreements so far. A mismatch only adds to it, so the later checks still run, and main turns
// it into the exit status at the end.
int failures = 0;

// Both values deduce the one T, so a pair of different types does not compile without a cast.
template <typename T>
void agree(const char* what, const T& design, const T& hand)
{
    if (design != hand) {
        std::fprintf(stderr, "user-program: %s disagrees with the hand loop\n", what);
        ++failures;
    }
}

} // namespace

int main()
{
    using namespace userprogram;
    std::vector<int> x(10'000);
    // The fixed seed repeats the same input on every run, so a disagreement can be reproduced.
    std::mt19937 gen(20261222U);
    std::uniform_int_distribution<int> value(-1000, 1000);
    for (int& e : x) {
        e = value(gen);
    }
    // Outside the -1000 to 1000 drawn above, so index 7000 holds its only occurrence and the
    // unique maximum.
    const int v = 5000;
    x[7'000] = v;
    agree("count/interval", countInterval(x), countHand(x));
    agree("count/array", countArray(x), countHand(x));
    agree("count/own", countOwn(x), countHand(x));
    agree("sum/interval", sumInterval(x), sumHand(x));
    agree("sum/array", sumArray(x), sumHand(x));
    agree("sum/own", sumOwn(x), sumHand(x));
    agree("max/interval", maxInterval(x), maxHand(x));
    agree("max/array", maxArray(x), maxHand(x));
    agree("max/own", maxOwn(x), maxHand(x));
    agree("search/interval", searchInterval(x, v), searchHand(x, v));
    agree("search/array", searchArray(x, v), searchHand(x, v));
    agree("search/own", searchOwn(x, v), searchHand(x, v));
    // 5001 is above every element, so this pair takes the path of a search that finds nothing.
    agree("search/interval absent", searchInterval(x, v + 1), searchHand(x, v + 1));
    agree("select/interval", selectInterval(x, v), selectHand(x, v));
    agree("select/array", selectArray(x, v), v);
    agree("select/own", selectOwn(x, v), v);
    agree("sum/range", sumRange(x), sumHand(x));
    // The iterator difference is signed; the cast gives both arguments one type. The index
    // expected is 7000.
    agree("max/indexed", maxIndexed(x),
          static_cast<std::uint64_t>(std::ranges::max_element(x) - x.begin()));
    return failures == 0 ? 0 : 1;
}
