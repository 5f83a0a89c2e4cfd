// What copies and moves: the bases Enumerator and Procedure only as part of a concrete class
// (no slicing through a base reference), every concrete class as its members allow.
#include "condfrom.hpp"
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/counting.hpp"
#include "enumproc/enumerator.hpp"
#include "enumproc/indexedenumerator.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/procedure.hpp"
#include "enumproc/rangeenumerator.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "enumproc/streamenumerator.hpp"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

// Neither copyable nor movable, nor assignable, through the base: `base = other` on two
// references to different enumerators (or procedures) would copy none of the derived state.
template <typename T>
constexpr bool noPublicCopyOrMove =
    !std::is_copy_constructible_v<T> && !std::is_move_constructible_v<T> &&
    !std::is_copy_assignable_v<T> && !std::is_move_assignable_v<T>;

template <typename T>
constexpr bool copyable = std::is_copy_constructible_v<T>&& std::is_copy_assignable_v<T>;

template <typename T>
constexpr bool movableOnly = !std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T> &&
                             std::is_move_constructible_v<T> && std::is_move_assignable_v<T>;

using Base = enumproc::Procedure<int, int, enumproc::Greater<int>, false>;
using CountIf = enumproc::testing::CondFrom<enumproc::Counting<int>>;

static_assert(noPublicCopyOrMove<enumproc::Enumerator<int>>);
static_assert(noPublicCopyOrMove<Base>);

// The concrete classes keep what their members give them.
static_assert(copyable<enumproc::IntervalEnumerator>);
static_assert(copyable<enumproc::ArrayEnumerator<int>>);
static_assert(movableOnly<enumproc::SeqInFileEnumerator<int>>);
static_assert(movableOnly<enumproc::StreamEnumerator<int>>);
static_assert(noPublicCopyOrMove<enumproc::RangeEnumerator<std::vector<int>&>>);
// Two over one wrapped enumerator would step it in turn; and deduced over an IndexedEnumerator,
// `IndexedEnumerator outer(inner)` would be a copy of inner, not a wrapper.
static_assert(noPublicCopyOrMove<enumproc::IndexedEnumerator<int>>);
static_assert(copyable<CountIf>);
static_assert(std::is_nothrow_move_constructible_v<enumproc::IntervalEnumerator>);

// A copy of a procedure is a whole procedure: the same enumerator attached, its own result.
TEST(Copying, ACopiedProcedureKeepsItsEnumeratorAndResult)
{
    enumproc::IntervalEnumerator enor(1, 6);
    CountIf pr(enumproc::testing::isEven);
    pr.addEnumerator(&enor);
    pr.run();
    CountIf copy = pr;
    EXPECT_EQ(copy.result(), 3U);
    enumproc::IntervalEnumerator fewer(1, 2);
    pr.addEnumerator(&fewer);
    pr.run();
    copy.run();
    EXPECT_EQ(pr.result(), 1U);
    EXPECT_EQ(copy.result(), 3U);
}

// An assigned enumerator takes the other's bounds and position, not only its base part.
TEST(Copying, AnAssignedEnumeratorWalksTheOthersInterval)
{
    enumproc::IntervalEnumerator enor(0, 1);
    const enumproc::IntervalEnumerator other(5, 7);
    enor = other;
    enor.first();
    EXPECT_EQ(enor.current(), 5);
}

} // namespace
