// The decimal digits of a number: an enumerator of one's own, written as docs/library.md's
// guide "Writing your own enumerator" builds it, step by step.
#pragma once

#include "enumproc/enumerator.hpp"

#include <cstdint>

// Yields the digits of n, the most significant first: 4, 0, 7 for 407, and one digit, 0, for 0.
// first() restarts the walk; next() past the end keeps end() true.
class DigitEnumerator final : public enumproc::Enumerator<int> {
public:
    explicit DigitEnumerator(std::uint64_t n) : _n(n) {}

    // Starts at the highest power of ten that n reaches: 100 for 407, 1 for a single digit.
    void first() override
    {
        _scale = 1;
        while (_n / _scale >= 10) {
            _scale *= 10;
        }
    }
    // One power of ten lower; below the units the scale is 0, which is the end.
    void next() override { _scale /= 10; }
    [[nodiscard]] bool end() const override { return _scale == 0; }
    // Only while end() is false: the digit at the current power of ten.
    [[nodiscard]] int current() const override { return static_cast<int>(_n / _scale % 10); }

private:
    // The number whose digits are walked.
    std::uint64_t _n;
    // The power of ten of the current digit; 0 before first() and past the end.
    std::uint64_t _scale{0};
};
