// A maximum search over a Value that has no operator>, which Greater<Value> compares with.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/maxsearch.hpp"

#include <string>
#include <vector>

struct Version {
    int major{0};
    int minor{0};
};

#ifdef ENUMPROC_FIXED
bool operator>(const Version& a, const Version& b)
{
    return a.major != b.major ? a.major > b.major : a.minor > b.minor;
}
#endif

struct Newest : enumproc::MaxSearch<std::string, Version> { // the mistake
    Version func(const std::string& e) const override { return {e[0] - '0', e[2] - '0'}; }
};

int main()
{
    const std::vector<std::string> tags{"1.2", "2.0", "1.9"};
    enumproc::ArrayEnumerator<std::string> enor(tags);
    Newest pr;
    pr.addEnumerator(&enor);
    pr.run();
    return pr.opt().major;
}
