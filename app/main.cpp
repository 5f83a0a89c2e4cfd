// first-repeat: reads the integers of adatok.txt in the current directory and prints the
// first element that repeats an earlier one.
#include "enumproc/datafileerrors.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/procedure.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "errorline.hpp"
#include "firstrepeat.hpp"

#include <cerrno>
#include <climits>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr const char* program = "first-repeat";
constexpr const char* dataFile = "adatok.txt";

// The error line, "first-repeat: " and what failed.
constexpr enumproc::programs::ErrorLine fail{program};

int run()
{
    using Input = enumproc::SeqInFileEnumerator<int>;
    try {
        std::vector<int> x;
        FileToVector pr1;
        Input enor1(dataFile);
        pr1.addEnumerator(&enor1);
        pr1.run();
        x = pr1.result();

        // The indices 1 .. x.size() - 1 must fit in an int.
        if (x.size() > static_cast<std::size_t>(INT_MAX)) {
            return fail(std::string(dataFile) + ": too many numbers", 0);
        }
        Kulsokeres pr2(x);
        enumproc::IntervalEnumerator enor2(1, static_cast<int>(x.size() - 1));
        pr2.addEnumerator(&enor2);
        pr2.run();

        if (pr2.found()) {
            std::cout << "Van, spedig: " << x[static_cast<std::size_t>(pr2.elem())] << std::endl;
        }
        std::cout << "Hello world!" << std::endl;
        if (!std::cout) {
            return fail("cannot write to standard output", errno);
        }
        return 0;
    } catch (Input::Exceptions e) {
        // "cannot open" or "cannot read", then the file and the system's reason.
        const int reason = errno;
        return fail(e, dataFile, reason);
    } catch (enumproc::ProcedureErrors::Exceptions e) {
        return fail(enumproc::describe(e), 0);
    } catch (const std::bad_alloc&) {
        return fail("out of memory", 0);
    }
}

} // namespace

int main()
{
    try {
        return run();
    } catch (...) {
        return fail.escaped();
    }
}
