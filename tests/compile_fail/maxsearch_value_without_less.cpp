// A minimum search over a Value that has operator> but no operator<, which Less<Value> needs.
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/maxsearch.hpp"

struct Distance {
    int metres{0};
    friend bool operator>(Distance a, Distance b) { return a.metres > b.metres; }
#ifdef ENUMPROC_FIXED
    friend bool operator<(Distance a, Distance b) { return a.metres < b.metres; }
#endif
};

struct Closest : enumproc::MaxSearch<int, Distance, enumproc::Less<Distance>> { // the mistake
    Distance func(const int& e) const override { return {(e - 7) * (e - 7)}; }
};

int main()
{
    enumproc::IntervalEnumerator enor(1, 10);
    Closest pr;
    pr.addEnumerator(&enor);
    pr.run();
    return pr.optElem() == 7 ? 0 : 1;
}
