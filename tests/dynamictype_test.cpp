// What the patterns' loops rest on to be resolved under clang++ (dynamictype.hpp): the first
// word of a procedure or an enumerator is its virtual-table pointer; and a hook that attaches
// another enumerator mid-run still has the rest of the run walk that one.
#include "enumproc/arrayenumerator.hpp"
#include "enumproc/counting.hpp"
#include "enumproc/dynamictype.hpp"
#include "enumproc/indexedenumerator.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/summation.hpp"
#include "label.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <typeinfo>
#include <vector>

namespace {

using enumproc::ArrayEnumerator;
using enumproc::Enumerator;
using enumproc::IndexedEnumerator;
using enumproc::IntervalEnumerator;
using enumproc::detail::DynamicType;

class Sum final : public enumproc::Summation<int, long long> {
    [[nodiscard]] long long func(const int& e) const override { return e; }
};
class Positive final : public enumproc::Counting<int> {
    [[nodiscard]] bool cond(const int& e) const override { return e > 0; }
};

// The type_info that the virtual table's word before the one the object points at holds, as
// the Itanium ABI lays a table out: only a table pointer leads to the object's own class.
template <typename Base>
const std::type_info& classOfTable(const Base& object)
{
    const auto* table = static_cast<const std::type_info* const*>(DynamicType<Base>::table(object));
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): the ABI's own layout
    return *table[-1];
}

#if defined(__GXX_ABI_VERSION) && !defined(_MSC_VER)
TEST(DynamicTypeLayout, FirstWordOfEachLibraryClassIsItsTablePointer)
{
    const std::vector<int> items{3, -1, 4};
    IntervalEnumerator interval(1, 5);
    ArrayEnumerator<int> array(items);
    IndexedEnumerator<int> indexed(array);
    EXPECT_EQ(classOfTable<Enumerator<int>>(interval), typeid(IntervalEnumerator));
    EXPECT_EQ(classOfTable<Enumerator<int>>(array), typeid(ArrayEnumerator<int>));
    EXPECT_EQ(classOfTable<Enumerator<enumproc::Indexed<int>>>(indexed),
              typeid(IndexedEnumerator<int>));
    Sum sum;
    Positive positive;
    using SumBase = enumproc::Procedure<int, long long, enumproc::Greater<long long>, false>;
    using CountBase =
        enumproc::Procedure<int, std::uint64_t, enumproc::Greater<std::uint64_t>, false>;
    EXPECT_EQ(classOfTable<SumBase>(sum), typeid(Sum));
    EXPECT_EQ(classOfTable<CountBase>(positive), typeid(Positive));
}

TEST(DynamicTypeLayout, TablePointerStaysWhileTheStateChanges)
{
    // The word is the class's, not a field's: a walk leaves it, another object of the class
    // has it too, and an object of another class has another.
    IntervalEnumerator a(1, 5);
    IntervalEnumerator b(-3, 9);
    const void* before = DynamicType<Enumerator<int>>::table(a);
    for (a.first(); !a.end(); a.next()) {
        EXPECT_EQ(DynamicType<Enumerator<int>>::table(a), before);
    }
    EXPECT_EQ(DynamicType<Enumerator<int>>::table(b), before);
    const std::vector<int> items{1};
    ArrayEnumerator<int> other(items);
    EXPECT_NE(DynamicType<Enumerator<int>>::table(other), before);
}
#endif

// A problem class whose body attaches another enumerator after a number of items: run() then
// goes on with the other one (next(), then the loop's condition and body on its items),
// whatever it assumed of the first.
class Switching final : public enumproc::Summation<int, long long> {
public:
    Switching(Enumerator<int>& other, int after) : _other(&other), _after(after) {}

private:
    void body(const int& e) override
    {
        Summation::body(e);
        if (++_seen == _after) {
            this->addEnumerator(_other);
        }
    }
    [[nodiscard]] long long func(const int& e) const override { return e; }
    Enumerator<int>* _other;
    int _after;
    int _seen{0};
};

struct SwitchCase {
    const char* label;
    int after;        // items of the interval 1..5 summed before the switch
    long long result; // those, and the array's items after its first (the loop steps past it)
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class AttachMidRun : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(AttachMidRun, RunGoesOnWithTheOtherEnumerator)
{
    const SwitchCase& c = GetParam();
    const std::vector<int> items{100, 200, 300};
    ArrayEnumerator<int> other(items);
    other.first();
    IntervalEnumerator interval(1, 5);
    Switching pr(other, c.after);
    pr.addEnumerator(&interval);
    pr.run();
    EXPECT_EQ(pr.result(), c.result);
}

constexpr SwitchCase switchCases[] = {
    {"AfterFirstItem", 1, 1 + 200 + 300},
    {"AfterThirdItem", 3, 1 + 2 + 3 + 200 + 300},
    {"AfterLastItem", 5, 1 + 2 + 3 + 4 + 5 + 200 + 300},
    {"Never", 6, 1 + 2 + 3 + 4 + 5},
};

INSTANTIATE_TEST_SUITE_P(Interval, AttachMidRun, ::testing::ValuesIn(switchCases),
                         enumproc::testing::ByLabel{});

// The same with an enumerator of the same class as the first: another object all the same.
TEST(AttachMidRunSameClass, RunGoesOnWithTheOtherInterval)
{
    IntervalEnumerator other(10, 12);
    other.first();
    IntervalEnumerator interval(1, 5);
    Switching pr(other, 2);
    pr.addEnumerator(&interval);
    pr.run();
    EXPECT_EQ(pr.result(), 1 + 2 + 11 + 12);
}

} // namespace
