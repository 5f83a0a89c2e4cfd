// A file enumerator of an Item that has no operator>>: the enumerator cannot read it.
#include "enumproc/linsearch.hpp"
#include "enumproc/seqinfileenumerator.hpp"

#include <istream>

struct Point {
    int x{0};
    int y{0};
};

#ifdef ENUMPROC_FIXED
std::istream& operator>>(std::istream& in, Point& p) { return in >> p.x >> p.y; }
#endif

struct OnTheDiagonal : enumproc::LinSearch<Point> {
    bool cond(const Point& p) const override { return p.x == p.y; }
};

int main()
{
    enumproc::SeqInFileEnumerator<Point> enor("points.txt"); // the mistake
    OnTheDiagonal pr;
    pr.addEnumerator(&enor);
    pr.run();
    return pr.found() ? 0 : 1;
}
