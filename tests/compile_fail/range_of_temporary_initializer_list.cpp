// A deduced enumerator over a temporary std::initializer_list: it would be held by value, and
// its array is gone once the statement ends.
#include "enumproc/rangeenumerator.hpp"

#include <initializer_list>

using List = std::initializer_list<int>;

int main()
{
#ifdef ENUMPROC_FIXED
    const List list{4, 5, 6};
    enumproc::RangeEnumerator enor(list);
#else
    enumproc::RangeEnumerator enor(List{4, 5, 6}); // the mistake
#endif
    enor.first();
    return enor.end() ? 1 : 0;
}
