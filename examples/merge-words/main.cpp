// merge-words: for two files of one word a line, each in byte order (LC_ALL=C sort), prints
// what `comm FILE1 FILE2` prints: a word only in the first at the start of its line, one only
// in the second after a tab, one in both after two tabs. A file out of order or one that
// cannot be read is an error line and status 1. The two files are merged by a MergeEnumerator
// over two stream enumerators, in one pass over each.
#include "enumproc/datafileerrors.hpp"
#include "enumproc/enumeratorview.hpp"
#include "enumproc/mergeenumerator.hpp"
#include "enumproc/procedure.hpp"
#include "enumproc/streamenumerator.hpp"
#include "errorline.hpp"

#include <cerrno>
#include <cstddef>
#include <exception>
#include <fstream>
#include <iostream>
#include <new>
#include <span>
#include <string>

namespace {

constexpr const char* program = "merge-words";

// The error line, "merge-words: " and what failed.
constexpr enumproc::programs::ErrorLine fail{program};

// The tabs before a word of each side, as comm indents its three columns.
const char* indent(enumproc::MergeSide side)
{
    switch (side) {
    case enumproc::MergeSide::LEFT:
        return "";
    case enumproc::MergeSide::RIGHT:
        return "\t";
    case enumproc::MergeSide::BOTH:
        return "\t\t";
    }
    return "";
}

int run(const std::string& name1, const std::string& name2)
{
    // The files are opened here rather than by SeqInFileEnumerator, so that a read error can
    // be told to come from one file or the other: the stream that went bad is that file's.
    std::ifstream file1(name1);
    if (!file1) {
        return fail("cannot open " + name1, errno);
    }
    std::ifstream file2(name2);
    if (!file2) {
        return fail("cannot open " + name2, errno);
    }
    using Words = enumproc::StreamEnumerator<std::string>;
    Words words1(file1);
    Words words2(file2);
    enumproc::MergeEnumerator merged(words1, words2);
    try {
        for (const enumproc::Merged<std::string>& m : enumproc::items(merged)) {
            std::cout << indent(m.side) << m.item() << '\n';
        }
    } catch (Words::Exceptions e) {
        // READ_ERROR, the one error after opening; errno says why.
        const int reason = errno;
        return fail(e, file1.bad() ? name1 : name2, reason);
    } catch (enumproc::MergeErrors::Exceptions e) {
        const std::string& name = e == enumproc::MergeErrors::LEFT_OUT_OF_ORDER ? name1 : name2;
        std::cout.flush();
        return fail(name + " is not in byte order (sort it with LC_ALL=C sort)", 0);
    }
    std::cout.flush();
    if (!std::cout) {
        return fail("cannot write to standard output", errno);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        const std::span args(argv, static_cast<std::size_t>(argc));
        if (args.size() != 3) {
            std::cerr << "usage: merge-words FILE1 FILE2\n";
            return 2;
        }
        return run(args[1], args[2]);
    } catch (...) {
        return fail.escaped();
    }
}
