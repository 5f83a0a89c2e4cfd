// An enumerator over a range whose elements cannot be copied: current() returns a copy.
#include "enumproc/rangeenumerator.hpp"

#include <memory>
#include <vector>

int main()
{
#ifdef ENUMPROC_FIXED
    std::vector<std::shared_ptr<int>> owners;
    owners.push_back(std::make_shared<int>(3));
#else
    std::vector<std::unique_ptr<int>> owners;
    owners.push_back(std::make_unique<int>(3));
#endif
    enumproc::RangeEnumerator enor(owners); // the mistake
    enor.first();
    return enor.end() ? 1 : 0;
}
