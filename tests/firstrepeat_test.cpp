// The nested search of first-repeat on sequences held in memory.
#include "enumproc/intervalenumerator.hpp"
#include "firstrepeat.hpp"
#include "label.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The problem classes declare no copy or move of their own: they copy as their members do,
// whatever the bases keep protected.
static_assert(std::is_copy_constructible_v<FileToVector> &&
              std::is_copy_assignable_v<FileToVector>);
static_assert(std::is_copy_constructible_v<Belsokeres> && std::is_copy_assignable_v<Belsokeres>);
static_assert(std::is_copy_constructible_v<Kulsokeres> && std::is_copy_assignable_v<Kulsokeres>);
static_assert(std::is_nothrow_move_constructible_v<Kulsokeres>);

struct SearchCase {
    const char* label;
    std::vector<int> x;
    std::optional<int> index;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class NestedSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(NestedSearch, FindsTheIndexOfTheFirstElementThatRepeatsAnEarlierOne)
{
    const SearchCase& c = GetParam();
    EXPECT_EQ(firstRepeatIndex(c.x), c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NestedSearch,
    ::testing::Values(
        SearchCase{"repeatLater", {3, 1, 4, 1, 5}, 3},
        // The repeat's order decides, not the order of the first occurrence.
        SearchCase{"repeatOrderBeatsFirstValue", {1, 2, 2, 1}, 2}, SearchCase{"pair", {7, 7}, 1},
        SearchCase{"noRepeat", {1, 2, 3}, std::nullopt}, SearchCase{"single", {42}, std::nullopt},
        SearchCase{"empty", {}, std::nullopt}, SearchCase{"negatives", {-4, 7, -4}, 2},
        SearchCase{"repeatAtTheEnd", {5, 6, 7, 8, 5}, 4},
        SearchCase{"limits", {INT_MIN, INT_MAX, INT_MIN}, 2}),
    enumproc::testing::ByLabel{});

TEST(Belsokeres, LooksOnlyAtTheIndicesItsEnumeratorWalks)
{
    Belsokeres pr({1, 2, 1, 3}, 2);
    enumproc::IntervalEnumerator before(0, 1);
    pr.addEnumerator(&before);
    pr.run();
    EXPECT_TRUE(pr.found());
    EXPECT_EQ(pr.elem(), 0);

    enumproc::IntervalEnumerator after(1, 1);
    pr.addEnumerator(&after);
    pr.run();
    EXPECT_FALSE(pr.found());
}

TEST(Kulsokeres, AsksEveryIndexWhenNothingRepeats)
{
    Kulsokeres pr({1, 2, 3});
    enumproc::IntervalEnumerator enor(1, 2);
    pr.addEnumerator(&enor);
    pr.run();
    EXPECT_FALSE(pr.found());
    EXPECT_EQ(pr.elem(), 2);
    EXPECT_TRUE(enor.end());
}

} // namespace
