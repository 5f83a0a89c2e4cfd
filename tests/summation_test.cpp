// Summation: collecting into a vector (filtered, mapped, across runs) and the general fold.
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/summation.hpp"
#include "label.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace sums {

// Has a + b but no default constructor: no default neutral, so none for add either.
struct Meters {
    explicit Meters(int v) : value(v) {}
    friend Meters operator+(Meters a, Meters b) { return Meters(a.value + b.value); }
    int value;
};

} // namespace sums

namespace {

using enumproc::IntervalEnumerator;
using Collect = enumproc::Summation<int, std::vector<int>>;

class Copy : public Collect {
public:
    using Collect::Collect;

protected:
    [[nodiscard]] int func(const int& e) const override { return e; }
};

// Squares of the odd items: cond filters, func maps, and func never sees a rejected item.
class OddSquares : public Collect {
public:
    mutable std::vector<int> mapped;

protected:
    [[nodiscard]] bool cond(const int& e) const override { return e % 2 != 0; }
    [[nodiscard]] int func(const int& e) const override
    {
        mapped.push_back(e);
        return e * e;
    }
};

// A map into elements of another type: the halves of the items that are not multiples of 3.
class Halves : public enumproc::Summation<int, std::vector<double>> {
public:
    using enumproc::Summation<int, std::vector<double>>::Summation;

protected:
    [[nodiscard]] bool cond(const int& e) const override { return e % 3 != 0; }
    [[nodiscard]] double func(const int& e) const override { return e / 2.0; }
};

// A fold into a scalar: the sum of the even items.
class EvenSum : public enumproc::Summation<int, long long> {
protected:
    [[nodiscard]] long long func(const int& e) const override { return e; }
    [[nodiscard]] bool cond(const int& e) const override { return e % 2 == 0; }
    [[nodiscard]] long long neutral() const override { return 0; }
    [[nodiscard]] long long add(const long long& a, const long long& b) const override
    {
        return a + b;
    }
};

// A fold whose neutral value is not the default one of its type.
class Joined : public enumproc::Summation<int, std::string> {
protected:
    [[nodiscard]] std::string func(const int& e) const override { return std::to_string(e); }
    [[nodiscard]] std::string neutral() const override { return ">"; }
    [[nodiscard]] std::string add(const std::string& a, const std::string& b) const override
    {
        return a + b;
    }
};

template <typename P>
void runOver(P& pr, int m, int n)
{
    IntervalEnumerator enor(m, n);
    pr.addEnumerator(&enor);
    pr.run();
}

TEST(VectorSummation, EmptyEnumerationLeavesTheResultEmpty)
{
    Copy pr;
    runOver(pr, 1, 0);
    EXPECT_TRUE(pr.result().empty());
}

TEST(VectorSummation, IdentityCopiesTheItemsInOrder)
{
    Copy pr;
    runOver(pr, -1, 2);
    EXPECT_EQ(pr.result(), (std::vector<int>{-1, 0, 1, 2}));
}

TEST(VectorSummation, SecondRunAppendsAfterTheFirst)
{
    Copy pr;
    runOver(pr, 1, 3);
    runOver(pr, 1, 3);
    EXPECT_EQ(pr.result(), (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

TEST(VectorSummation, ConstructedFromAVectorAppendsAfterItsElements)
{
    Copy pr(std::vector<int>{9, 9});
    runOver(pr, 1, 2);
    EXPECT_EQ(pr.result(), (std::vector<int>{9, 9, 1, 2}));
}

TEST(VectorSummation, CondFiltersAndFuncMapsOnlyAcceptedItems)
{
    OddSquares pr;
    runOver(pr, 1, 6);
    EXPECT_EQ(pr.result(), (std::vector<int>{1, 9, 25}));
    EXPECT_EQ(pr.mapped, (std::vector<int>{1, 3, 5}));
}

TEST(VectorSummation, WithoutEnumeratorRunThrowsMissingEnumerator)
{
    Copy pr;
    EXPECT_THROW(pr.run(), Copy::Exceptions);
}

TEST(VectorSummation, MapsToElementsOfAnotherType)
{
    Halves pr;
    runOver(pr, 1, 5);
    EXPECT_EQ(pr.result(), (std::vector<double>{0.5, 1.0, 2.0, 2.5}));
}

TEST(VectorSummation, OfAnotherTypeAppendsAfterItsStartOnEveryRun)
{
    Halves pr(std::vector<double>{-0.25});
    runOver(pr, 1, 1);
    runOver(pr, 2, 3);
    EXPECT_EQ(pr.result(), (std::vector<double>{-0.25, 0.5, 1.0}));
}

TEST(GeneralSummation, AddsTheAcceptedItemsToTheNeutralValue)
{
    EvenSum pr;
    runOver(pr, 1, 10);
    EXPECT_EQ(pr.result(), 30);
}

TEST(GeneralSummation, EachRunStartsAgainFromNeutral)
{
    Joined pr;
    runOver(pr, 1, 3);
    EXPECT_EQ(pr.result(), ">123");
    runOver(pr, 4, 3);
    EXPECT_EQ(pr.result(), ">");
}

// The defaults of neutral() and add(): Value{} and a + b, for every Value that has them.

// One override, func: the sum of the items as shorts, whose a + b is an int converted back.
class ShortSum final : public enumproc::Summation<int, short> {
    [[nodiscard]] short func(const int& e) const final { return static_cast<short>(e); }
};

// Halves of the items: the default neutral is 0.0, not a truncated int.
class HalfSum final : public enumproc::Summation<int, double> {
    [[nodiscard]] double func(const int& e) const final { return e / 2.0; }
};

// The default neutral of a std::string is the empty string, and a + b concatenates.
class Digits final : public enumproc::Summation<int, std::string> {
    [[nodiscard]] std::string func(const int& e) const final { return std::to_string(e); }
};

// Overrides add alone: the default neutral, 0, takes part in the maximum.
class MaxWithZero final : public enumproc::Summation<int, int> {
    [[nodiscard]] int func(const int& e) const final { return e; }
    [[nodiscard]] int add(const int& a, const int& b) const final { return a > b ? a : b; }
};

// Overrides neutral alone: the default add sums onto it.
class SumFromHundred final : public enumproc::Summation<int, int> {
    [[nodiscard]] int func(const int& e) const final { return e; }
    [[nodiscard]] int neutral() const final { return 100; }
};

// A Value without +: neutral and add stay to be written.
struct Money {
    long cents{0};
};

class MoneyOnlyFunc : public enumproc::Summation<int, Money> {
protected:
    [[nodiscard]] Money func(const int& e) const override { return Money{e}; }
};

class MoneySum final : public MoneyOnlyFunc {
    [[nodiscard]] Money neutral() const final { return Money{}; }
    [[nodiscard]] Money add(const Money& a, const Money& b) const final
    {
        return Money{a.cents + b.cents};
    }
};

// A Value whose a + b is a wider type that converts back to it only explicitly, as a
// checked or fixed-point number may: the default add() converts (an implicit return would not
// compile), so func alone still makes the sum.
struct Grams {
    long value{0};

    friend bool operator==(Grams, Grams) = default;
};
struct GramsTotal {
    long long value;
    explicit operator Grams() const { return Grams{static_cast<long>(value)}; }
};
GramsTotal operator+(Grams a, Grams b)
{
    return GramsTotal{a.value + static_cast<long long>(b.value)};
}
std::ostream& operator<<(std::ostream& os, Grams g) { return os << g.value << " g"; }

class GramsSum final : public enumproc::Summation<int, Grams> {
    [[nodiscard]] Grams func(const int& e) const final { return Grams{e}; }
};

static_assert(!std::is_convertible_v<GramsTotal, Grams>);
static_assert(enumproc::DefaultSummable<Grams>);
static_assert(!std::is_abstract_v<GramsSum>);
static_assert(enumproc::DefaultSummable<int>);
static_assert(enumproc::DefaultSummable<short>);
static_assert(enumproc::DefaultSummable<unsigned char>);
static_assert(enumproc::DefaultSummable<double>);
static_assert(enumproc::DefaultSummable<std::string>);
static_assert(!enumproc::DefaultSummable<Money>);
static_assert(!enumproc::DefaultSummable<sums::Meters>);
static_assert(!enumproc::DefaultSummable<std::vector<int>*>);
// func alone makes a concrete sum exactly when Value has the defaults.
static_assert(!std::is_abstract_v<ShortSum>);
static_assert(!std::is_abstract_v<Digits>);
static_assert(std::is_abstract_v<MoneyOnlyFunc>);
static_assert(!std::is_abstract_v<MoneySum>);

struct DefaultsCase {
    const char* label;
    int m;
    int n;
    std::string expected;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

// Every problem class of the table runs over the same interval; the result as text.
template <typename P>
std::string sumAsText(int m, int n)
{
    P pr;
    runOver(pr, m, n);
    const auto first = pr.result();
    runOver(pr, m, n);
    EXPECT_EQ(pr.result(), first) << "a second run must start again from neutral()";
    std::ostringstream out;
    out << first;
    return out.str();
}

class SummationDefaults : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(SummationDefaults, ShortSumOfTheInterval)
{
    const DefaultsCase& c = GetParam();
    EXPECT_EQ(sumAsText<ShortSum>(c.m, c.n), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SummationDefaults,
                         ::testing::Values(DefaultsCase{"oneToTen", 1, 10, "55"},
                                           DefaultsCase{"empty", 1, 0, "0"},
                                           DefaultsCase{"negatives", -100, -1, "-5050"}),
                         enumproc::testing::ByLabel{});

TEST(SummationDefaults, EveryDefaultedValueSumsFromItsOwnNeutral)
{
    EXPECT_EQ(sumAsText<HalfSum>(1, 3), "3");
    EXPECT_EQ(sumAsText<HalfSum>(1, 0), "0");
    EXPECT_EQ(sumAsText<HalfSum>(1, 2), "1.5");
    EXPECT_EQ(sumAsText<Digits>(1, 4), "1234");
    EXPECT_EQ(sumAsText<Digits>(1, 0), "");
}

TEST(SummationDefaults, AnOverriddenAddKeepsTheDefaultNeutral)
{
    EXPECT_EQ(sumAsText<MaxWithZero>(-5, -2), "0");
    EXPECT_EQ(sumAsText<MaxWithZero>(-5, 3), "3");
}

TEST(SummationDefaults, AnOverriddenNeutralKeepsTheDefaultAdd)
{
    EXPECT_EQ(sumAsText<SumFromHundred>(1, 4), "110");
    EXPECT_EQ(sumAsText<SumFromHundred>(1, 0), "100");
}

TEST(SummationDefaults, AddConvertsASumThatBecomesTheValueOnlyExplicitly)
{
    EXPECT_EQ(sumAsText<GramsSum>(1, 4), "10 g");
    EXPECT_EQ(sumAsText<GramsSum>(1, 0), "0 g");
}

TEST(SummationDefaults, AValueWithoutThemUsesTheOverrides)
{
    MoneySum pr;
    runOver(pr, 1, 4);
    EXPECT_EQ(pr.result().cents, 10);
}

} // namespace
