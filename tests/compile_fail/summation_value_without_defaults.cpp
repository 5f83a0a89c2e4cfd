// A sum into a Value with no operator+: neutral() and add() have no default to fall back on,
// and the problem class overrides func alone.
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/summation.hpp"

struct Money {
    long cents{0};
};

struct Total : enumproc::Summation<int, Money> {
    Money func(const int& e) const override { return Money{e}; }
#ifdef ENUMPROC_FIXED
    Money neutral() const override { return Money{}; }
    Money add(const Money& a, const Money& b) const override { return {a.cents + b.cents}; }
#endif
};

int main()
{
    enumproc::IntervalEnumerator enor(1, 10);
    Total pr; // the mistake
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result().cents == 55 ? 0 : 1;
}
