// digits: the digit sum of a number and its largest digit with the digit's position, each
// one pattern of the library over an enumerator of one's own (digitenumerator.hpp).
#include "digitenumerator.hpp"
#include "enumproc/indexedenumerator.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/procedure.hpp"
#include "enumproc/summation.hpp"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iostream>
#include <span>
#include <string_view>
#include <system_error>

// The digit sum: func alone, as neutral() and add() default to 0 and a + b.
class DigitSum final : public enumproc::Summation<int, int> {
    [[nodiscard]] int func(const int& e) const final { return e; }
};

// The largest digit, and where it first stands (from 1, the most significant digit).
class LargestDigit final : public enumproc::MaxSearch<enumproc::Indexed<int>, int> {
    [[nodiscard]] int func(const enumproc::Indexed<int>& e) const final { return e.item; }
};

// The answer for one argument; usage for anything else.
int run(std::span<char*> args)
{
    std::uint64_t n = 0;
    const std::string_view text = args.size() == 2 ? args[1] : "";
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        std::cerr << "usage: digits NUMBER\n";
        return 2;
    }
    DigitEnumerator digits(n);
    DigitSum sum;
    sum.addEnumerator(&digits);
    sum.run();
    enumproc::IndexedEnumerator indexed(digits);
    LargestDigit largest;
    largest.addEnumerator(&indexed);
    largest.run();
    std::cout << "digit sum: " << sum.result() << '\n'
              << "largest digit: " << largest.opt() << " at position "
              << largest.optElem().index + 1 << '\n';
    return std::cout ? 0 : 1;
}

int main(int argc, char* argv[])
{
    try {
        return run(std::span(argv, static_cast<std::size_t>(argc)));
    } catch (enumproc::ProcedureErrors::Exceptions e) {
        std::cerr << "digits: " << enumproc::describe(e) << '\n';
    } catch (const std::exception& e) {
        std::cerr << "digits: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "digits: unexpected failure\n";
    }
    return 1;
}
