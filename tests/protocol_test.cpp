// The enumerator protocol, one typed suite over every enumerator: first(), then current() and
// next() while end() is false; what a second first() does, and next() past the end, where
// the enumerator allows it. Each enumerator's own suite holds what is particular to it.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/rangeenumerator.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "enumproc/streamenumerator.hpp"
#include "tempdir.hpp"
#include "walk.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using enumproc::testing::TempDir;
using enumproc::testing::walk;

// Each subject makes its enumerator over the items 4, 5, 6 (or none) and says what its
// second first() does: restarts, or goes on where the walk stands (a file or a stream is
// read once).
std::string lines(const std::vector<int>& items)
{
    std::string text;
    for (const int item : items) {
        text += std::to_string(item) + '\n';
    }
    return text;
}

struct Interval {
    static constexpr bool restarts = true;
    explicit Interval(const std::vector<int>& items)
        : enor(items.empty() ? 1 : items.front(), items.empty() ? 0 : items.back())
    {
    }
    enumproc::IntervalEnumerator enor;
};

struct Array {
    static constexpr bool restarts = true;
    explicit Array(std::vector<int> v) : items(std::move(v)), enor(items) {}
    std::vector<int> items;
    enumproc::ArrayEnumerator<int> enor;
};

struct Range {
    static constexpr bool restarts = true;
    explicit Range(const std::vector<int>& items) : enor(items) {}
    enumproc::RangeEnumerator<std::vector<int>> enor;
};

struct File {
    static constexpr bool restarts = false;
    explicit File(const std::vector<int>& items)
        : enor(dir.write("data.txt", lines(items)).string())
    {
    }
    TempDir dir;
    enumproc::SeqInFileEnumerator<int> enor;
};

struct Stream {
    static constexpr bool restarts = false;
    explicit Stream(const std::vector<int>& items) : in(lines(items)), enor(in) {}
    std::istringstream in;
    enumproc::StreamEnumerator<int> enor;
};

template <typename Subject>
class Protocol : public ::testing::Test {
};

using Subjects = ::testing::Types<Interval, Array, Range, File, Stream>;

TYPED_TEST_SUITE(Protocol, Subjects);

const std::vector<int> three{4, 5, 6};

TYPED_TEST(Protocol, YieldsItsItemsInOrder)
{
    TypeParam s(three);
    EXPECT_EQ(walk(s.enor), three);
}

TYPED_TEST(Protocol, EndIsTrueRightAfterFirstForNoItems)
{
    TypeParam s({});
    s.enor.first();
    EXPECT_TRUE(s.enor.end());
}

TYPED_TEST(Protocol, CurrentMayBeReadRepeatedlyWithoutMoving)
{
    TypeParam s(three);
    s.enor.first();
    EXPECT_EQ(s.enor.current(), 4);
    EXPECT_EQ(s.enor.current(), 4);
    s.enor.next();
    EXPECT_EQ(s.enor.current(), 5);
    EXPECT_EQ(s.enor.current(), 5);
}

// The end is known only once next() has stepped past the last item: standing on it, end() is
// still false.
TYPED_TEST(Protocol, EndTurnsTrueAtTheNextAfterTheLastItem)
{
    TypeParam s(three);
    s.enor.first();
    s.enor.next();
    s.enor.next();
    ASSERT_FALSE(s.enor.end());
    EXPECT_EQ(s.enor.current(), 6);
    s.enor.next();
    EXPECT_TRUE(s.enor.end());
}

// Every enumerator but RangeEnumerator, whose range iterators may not step past their end,
// lets next() be called once end() is true.
template <typename Subject>
class PastTheEnd : public ::testing::Test {
};

using SubjectsPastTheEnd = ::testing::Types<Interval, Array, File, Stream>;
TYPED_TEST_SUITE(PastTheEnd, SubjectsPastTheEnd);

TYPED_TEST(PastTheEnd, NextKeepsEndTrue)
{
    TypeParam s(three);
    ASSERT_EQ(walk(s.enor), three);
    s.enor.next();
    s.enor.next();
    EXPECT_TRUE(s.enor.end());
}

// After a partial walk, and after a whole one: a restart yields every item again; a file or a
// stream, read once, drops the rest of the current line and goes on from the next one, and
// has nothing left after the whole walk.
TYPED_TEST(Protocol, SecondFirstRestartsOrGoesOn)
{
    TypeParam s(three);
    s.enor.first();
    s.enor.next();
    ASSERT_EQ(s.enor.current(), 5);
    const std::vector<int> afterPartial = walk(s.enor);
    const std::vector<int> afterWhole = walk(s.enor);
    if constexpr (TypeParam::restarts) {
        EXPECT_EQ(afterPartial, three);
        EXPECT_EQ(afterWhole, three);
    } else {
        EXPECT_EQ(afterPartial, (std::vector<int>{6})) << "one item a line: the line after 5";
        EXPECT_TRUE(afterWhole.empty());
    }
}

} // namespace
