// evensum: prints the sum of the even numbers in the file named on the command line. The
// general summation pattern with a condition, fed straight from the file enumerator. Text
// that is not a number is dropped, as the data file format drops it, with one warning.
#include "enumproc/datafileerrors.hpp"
#include "enumproc/procedure.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "enumproc/summation.hpp"
#include "errorline.hpp"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iostream>
#include <span>
#include <string>

namespace {

// The sum of the even items of an enumeration: neutral() and add() are the defaults, 0 and
// a + b. The sum is a long long, so that adding up many large ints does not overflow as an
// int sum would.
class EvenSum final : public enumproc::Summation<int, long long> {
private:
    [[nodiscard]] long long func(const int& e) const final { return e; }
    [[nodiscard]] bool cond(const int& e) const final { return e % 2 == 0; }
};

// The error line, "evensum: " and what failed.
constexpr enumproc::programs::ErrorLine fail{"evensum"};

int run(const std::string& file)
{
    using Input = enumproc::SeqInFileEnumerator<int>;
    try {
        Input enor(file);
        EvenSum pr;
        pr.addEnumerator(&enor);
        pr.run();
        std::cout << pr.result() << std::endl;
        if (!std::cout) {
            return fail("cannot write to standard output", errno);
        }
        if (const std::uint64_t dropped = enor.droppedLines(); dropped != 0) {
            std::cerr << "evensum: warning: " << file << ": " << dropped
                      << (dropped == 1 ? " line held" : " lines held")
                      << " text that is not a number, left out of the sum\n";
        }
        return 0;
    } catch (Input::Exceptions e) {
        // "cannot open" or "cannot read", then the file and the system's reason.
        const int reason = errno;
        return fail(e, file, reason);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        const std::span args(argv, static_cast<std::size_t>(argc));
        if (args.size() != 2) {
            std::cerr << "usage: evensum FILE\n";
            return 2;
        }
        return run(args[1]);
    } catch (...) {
        return fail.escaped();
    }
}
