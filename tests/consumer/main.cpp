// The consumer's program: 1 + 2 + ... + 10 with the general summation over an interval. It
// includes every public header, so that one missing from an install fails the build.
#include "enumproc/counting.hpp"
#include "enumproc/enumerator.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/procedure.hpp"
#include "enumproc/selection.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "enumproc/summation.hpp"

#include <iostream>

namespace {

class Sum final : public enumproc::Summation<int, int> {
private:
    [[nodiscard]] int func(const int& e) const final { return e; }
    [[nodiscard]] int neutral() const final { return 0; }
    [[nodiscard]] int add(const int& a, const int& b) const final { return a + b; }
};

} // namespace

int main()
{
    enumproc::IntervalEnumerator enor(1, 10);
    Sum pr;
    pr.addEnumerator(&enor);
    pr.run();
    std::cout << pr.result() << '\n';
    return 0;
}
