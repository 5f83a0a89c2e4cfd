// first-repeat-linear: prints what first-repeat prints for adatok.txt in the current
// directory, in time linear in the index of the repeat: one search over the file's numbers
// that stops at the first value already seen, so it reads the file only up to the repeat.
#include "enumproc/linsearch.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "errorline.hpp"
#include "intset.hpp"

#include <cerrno>
#include <exception>
#include <iostream>
#include <new>
#include <string>

namespace {

constexpr const char* program = "first-repeat-linear";
constexpr const char* dataFile = "adatok.txt";

// The first number that equals an earlier one: the search walks the file and cond remembers
// every value it has been asked about, so each number is looked up once.
class SeenBefore final : public enumproc::LinSearch<int, false> {
public:
    [[nodiscard]] bool cond(const int& e) const final { return !_seen.insert(e); }

private:
    // The values before the current one. cond is const in the pattern, but what the search
    // learns while it walks is its own state, and each value is asked about exactly once.
    mutable IntSet _seen;
};

// The error line, "first-repeat-linear: " and what failed.
constexpr enumproc::programs::ErrorLine fail{program};

int run()
{
    using Input = enumproc::SeqInFileEnumerator<int>;
    try {
        Input enor(dataFile);
        SeenBefore pr;
        pr.addEnumerator(&enor);
        pr.run();

        if (pr.found()) {
            std::cout << "Van, spedig: " << pr.elem() << std::endl;
        }
        std::cout << "Hello world!" << std::endl;
        if (!std::cout) {
            return fail("cannot write to standard output", errno);
        }
        return 0;
    } catch (Input::Exceptions e) {
        const int reason = errno;
        return fail(e, dataFile, reason);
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
