// Summation: collecting into a vector (filtered, mapped, across runs) and the general fold.
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/summation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

} // namespace
