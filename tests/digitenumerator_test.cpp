// DigitEnumerator, the worked example of an enumerator of one's own (examples/digits): its
// protocol walked by hand, then the library's patterns run over it.
#include "digits/digitenumerator.hpp"
#include "enumproc/counting.hpp"
#include "enumproc/indexedenumerator.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/summation.hpp"
#include "label.hpp"
#include "walk.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <vector>

namespace {

using enumproc::testing::walk;

struct DigitsCase {
    const char* label;
    std::uint64_t n;
    std::vector<int> digits;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class Digits : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(Digits, YieldsTheDigitsMostSignificantFirst)
{
    const DigitsCase& c = GetParam();
    DigitEnumerator enor(c.n);
    EXPECT_EQ(walk(enor), c.digits);
}

TEST_P(Digits, SecondFirstRestartsAndNextPastTheEndKeepsEnd)
{
    const DigitsCase& c = GetParam();
    DigitEnumerator enor(c.n);
    const auto once = walk(enor);
    enor.next();
    EXPECT_TRUE(enor.end());
    EXPECT_EQ(walk(enor), once);
}

// The patterns over it: a sum with func alone, a count, and a maximum with its position.
class DigitSum final : public enumproc::Summation<int, int> {
    [[nodiscard]] int func(const int& e) const final { return e; }
};
class Zeros final : public enumproc::Counting<int> {
    [[nodiscard]] bool cond(const int& e) const final { return e == 0; }
};
class LargestDigit final : public enumproc::MaxSearch<enumproc::Indexed<int>, int> {
    [[nodiscard]] int func(const enumproc::Indexed<int>& e) const final { return e.item; }
};

TEST_P(Digits, ThePatternsAgreeWithTheDigits)
{
    const DigitsCase& c = GetParam();
    DigitEnumerator enor(c.n);
    DigitSum sum;
    sum.addEnumerator(&enor);
    sum.run();
    EXPECT_EQ(sum.result(), std::accumulate(c.digits.begin(), c.digits.end(), 0));
    Zeros zeros;
    zeros.addEnumerator(&enor);
    zeros.run();
    EXPECT_EQ(zeros.result(),
              static_cast<std::uint64_t>(std::count(c.digits.begin(), c.digits.end(), 0)));
    enumproc::IndexedEnumerator indexed(enor);
    LargestDigit largest;
    largest.addEnumerator(&indexed);
    largest.run();
    ASSERT_TRUE(largest.found());
    const auto best = std::max_element(c.digits.begin(), c.digits.end());
    EXPECT_EQ(largest.opt(), *best);
    EXPECT_EQ(largest.optElem().index, static_cast<std::uint64_t>(best - c.digits.begin()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Digits,
    ::testing::Values(DigitsCase{"zero", 0, {0}}, DigitsCase{"oneDigit", 7, {7}},
                      DigitsCase{"innerZero", 407, {4, 0, 7}},
                      DigitsCase{"powerOfTen", 1000, {1, 0, 0, 0}},
                      DigitsCase{"tieKeepsTheFirst", 3939, {3, 9, 3, 9}},
                      DigitsCase{"largest", UINT64_MAX, {1, 8, 4, 4, 6, 7, 4, 4, 0, 7,
                                                         3, 7, 0, 9, 5, 5, 1, 6, 1, 5}}),
    enumproc::testing::ByLabel{});

} // namespace
