// An enumerator that would hold a std::initializer_list made from a braced list: the list's
// array is gone once the statement ends.
#include "enumproc/rangeenumerator.hpp"

#include <initializer_list>

using List = std::initializer_list<int>;

int main()
{
#ifdef ENUMPROC_FIXED
    const List list{1, 2, 3};
    enumproc::RangeEnumerator<List> enor(list);
#else
    enumproc::RangeEnumerator<List> enor({1, 2, 3}); // the mistake
#endif
    enor.first();
    return enor.end() ? 1 : 0;
}
