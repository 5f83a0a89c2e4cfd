// The stream enumerator's reading benchmark: FileToVector over a StreamEnumerator on an
// ifstream, the only Enumerator<int> type constructed in this unit (read_bench.cpp times it).
#include "enumproc/streamenumerator.hpp"
#include "firstrepeat.hpp"

#include <fstream>
#include <string>
#include <vector>

namespace enumproc::bench {

std::vector<int> streamEnumeratorRead(const std::string& path)
{
    std::ifstream in(path);
    FileToVector pr;
    StreamEnumerator<int> enor(in);
    pr.addEnumerator(&enor);
    pr.run();
    return pr.result();
}

} // namespace enumproc::bench
