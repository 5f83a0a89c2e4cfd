// trace-search: a linear search for 2 over the integers 1 to 3, traced call by call. Prints
// every call of the run, the procedure's hooks and the enumerator's operations in the order
// they are made, then the answer; with --mermaid, the same run as a Mermaid sequence diagram.
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/trace/hooktrace.hpp"
#include "enumproc/trace/mermaidtrace.hpp"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <exception>
#include <iostream>
#include <span>
#include <string_view>

namespace {

// Is there an item equal to 2? A problem class as users write them, final.
class FindTwo final : public enumproc::LinSearch<int> {
    [[nodiscard]] bool cond(const int& e) const final { return e == 2; }
};

int run(bool mermaid)
{
    FindTwo pr;
    enumproc::IntervalEnumerator enor(1, 3);
    if (mermaid) {
        enumproc::MermaidTrace diagram("LinSearch", "FindTwo");
        enumproc::HookTrace<FindTwo> traced(pr, diagram);
        traced.addEnumerator(&enor);
        traced.run();
        std::cout << diagram.diagram();
    } else {
        enumproc::HookTrace<FindTwo> traced(pr, std::cout);
        traced.addEnumerator(&enor);
        traced.run();
        std::cout << "found: " << (traced.found() ? "true" : "false") << ", elem: " << traced.elem()
                  << '\n';
    }
    std::cout << std::flush;
    if (!std::cout) {
        std::cerr << "trace-search: cannot write to standard output: " << std::strerror(errno)
                  << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        const std::span args(argv, static_cast<std::size_t>(argc));
        const bool mermaid = args.size() == 2 && std::string_view(args[1]) == "--mermaid";
        if (args.size() > 2 || (args.size() == 2 && !mermaid)) {
            std::cerr << "usage: trace-search [--mermaid]\n";
            return 2;
        }
        return run(mermaid);
    } catch (const std::exception& e) {
        std::cerr << "trace-search: " << e.what() << '\n';
        return 1;
    } catch (...) {
        std::cerr << "trace-search: unexpected failure\n";
        return 1;
    }
}
