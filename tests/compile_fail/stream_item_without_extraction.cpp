// A stream enumerator of an Item that has no operator>>: the enumerator cannot read it.
#include "enumproc/counting.hpp"
#include "enumproc/streamenumerator.hpp"

#include <iostream>
#include <string>

struct Word {
    std::string text;
};

#ifdef ENUMPROC_FIXED
std::istream& operator>>(std::istream& in, Word& w) { return in >> w.text; }
#endif

struct LongWords : enumproc::Counting<Word> {
    bool cond(const Word& w) const override { return w.text.size() > 8; }
};

int main()
{
    enumproc::StreamEnumerator<Word> enor(std::cin); // the mistake
    LongWords pr;
    pr.addEnumerator(&enor);
    pr.run();
    std::cout << pr.result() << '\n';
}
