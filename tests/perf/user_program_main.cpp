// `user-program`: runs every pattern of user_program.cpp beside its hand loop over the same
// numbers and fails (status 1, one line on stderr per disagreement) when they differ. The
// perf guard tests read its machine code.
#include "user_program.hpp"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <random>
#include <vector>

namespace {

// Counts and reports a disagreement between a pattern and its hand loop.
class Agreement {
public:
    // One T is deduced from both arguments, so the two results must have exactly the same type; an
    // int beside a std::uint64_t does not compile.
    template <typename T>
    void check(const char* what, const T& design, const T& baseline)
    {
        if (design != baseline) {
            std::cerr << "user-program: " << what << " disagrees with the hand loop\n";
            // Counts and goes on, so a single run reports every check that disagrees.
            ++_failures;
        }
    }
    [[nodiscard]] bool all() const { return _failures == 0; }

private:
    int _failures{0};
};

} // namespace

int main()
{
    using namespace userprogram;
    // 10,000 is 156 groups of 64 and a rest of 16, so the group checks also meet a shorter last
    // group.
    std::vector<int> x(10'000);
    // A fixed seed makes the engine yield the same sequence on each run. How the distribution maps
    // it to items is up to the standard library, so expected values come from the baselines.
    std::mt19937 gen(20261222U);
    std::uniform_int_distribution<int> value(-1000, 1000);
    for (int& e : x) {
        e = value(gen);
    }
    // Lies outside -1000 .. 1000, so the generator cannot have produced it, nor v + 1.
    const int v = 5000;
    Agreement agree;
    // Must come before the checks: it makes v occur exactly once and be the greatest item, so the
    // maximum is 5000 and both its position and that of the search are 7,000.
    x[7'000] = v;
    agree.check("count/interval", countInterval(x), countBaseline(x));
    agree.check("count/array", countArray(x), countBaseline(x));
    agree.check("count/own", countOwn(x), countBaseline(x));
    agree.check("sum/interval", sumInterval(x), sumBaseline(x));
    agree.check("sum/array", sumArray(x), sumBaseline(x));
    agree.check("sum/own", sumOwn(x), sumBaseline(x));
    agree.check("max/interval", maxInterval(x), maxBaseline(x));
    agree.check("max/array", maxArray(x), maxBaseline(x));
    agree.check("max/own", maxOwn(x), maxBaseline(x));
    agree.check("search/interval", searchInterval(x, v), searchBaseline(x, v));
    agree.check("search/array", searchArray(x, v), searchBaseline(x, v));
    agree.check("search/own", searchOwn(x, v), searchBaseline(x, v));
    agree.check("search/interval absent", searchInterval(x, v + 1), searchBaseline(x, v + 1));
    agree.check("select/interval", selectInterval(x, v), selectBaseline(x, v));
    // The expected value is v itself, because selectArray and selectOwn return the item and not
    // its position.
    agree.check("select/array", selectArray(x, v), v);
    agree.check("select/own", selectOwn(x, v), v);
    agree.check("sum/range", sumRange(x), sumBaseline(x));
    agree.check("max/indexed", maxIndexed(x),
                static_cast<std::uint64_t>(std::ranges::max_element(x) - x.begin()));
    agree.check("count/indexed", countIndexed(x), countBaseline(x));
    agree.check("count/indexed through its base", countIndexedThroughBase(x), countBaseline(x));
    agree.check("sum/indexed", sumIndexed(x), sumBaseline(x));
    agree.check("search/indexed", searchIndexed(x, v), searchIndexBaseline(x, v));
    // With the value absent both sides give x.size(), here 10,000.
    agree.check("search/indexed absent", searchIndexed(x, v + 1), searchIndexBaseline(x, v + 1));
    agree.check("count/interval by helper", countIntervalByHelper(x), countBaseline(x));
    agree.check("count/array by helper", countArrayByHelper(x), countBaseline(x));
    agree.check("count/own by helper", countOwnByHelper(x), countBaseline(x));
    agree.check("sum/interval by helper", sumIntervalByHelper(x), sumBaseline(x));
    agree.check("sum/array by helper", sumArrayByHelper(x), sumBaseline(x));
    agree.check("sum/own by helper", sumOwnByHelper(x), sumBaseline(x));
    agree.check("max/interval by helper", maxIntervalByHelper(x), maxBaseline(x));
    agree.check("max/array by helper", maxArrayByHelper(x), maxBaseline(x));
    agree.check("max/own by helper", maxOwnByHelper(x), maxBaseline(x));
    agree.check("search/interval by helper", searchIntervalByHelper(x, v), true);
    // Looks for the absent v + 1, so the helper's searches cover both outcomes; the literals
    // follow from planting v above.
    agree.check("search/array by helper", searchArrayByHelper(x, v + 1), false);
    agree.check("search/own by helper", searchOwnByHelper(x, v), true);
    agree.check("max/indexed by helper", maxIndexedByHelper(x), maxIndexBaseline(x));
    agree.check("group totals", groupTotals(x), groupTotalsBaseline(x));
    agree.check("group totals, plain form", groupTotalsPlain(x), groupTotalsBaseline(x));
    return agree.all() ? 0 : 1;
}
