// One error type for every procedure: whatever the pattern and its template arguments, one
// catch clause catches MISSING_ENUMERATOR and Selection's NOT_FOUND, and the old spellings
// keep their meaning.
#include "enumproc/counting.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/procedure.hpp"
#include "enumproc/selection.hpp"
#include "enumproc/summation.hpp"
#include "label.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using enumproc::ProcedureErrors;
using Base = enumproc::Procedure<int, int, enumproc::Greater<int>, false>;

// The catch of every test below names the error through this one pattern.
class CountEvens final : public enumproc::Counting<int> {
    [[nodiscard]] bool cond(const int& e) const final { return e % 2 == 0; }
};

class AllPositive final : public enumproc::LinSearch<int, true> {
    [[nodiscard]] bool cond(const int& e) const final { return e > 0; }
};

class Halves final : public enumproc::Summation<int, std::vector<double>> {
    [[nodiscard]] double func(const int& e) const final { return e / 2.0; }
};

class Product final : public enumproc::Summation<int, long> {
    [[nodiscard]] long func(const int& e) const final { return e; }
    [[nodiscard]] long neutral() const final { return 1; }
    [[nodiscard]] long add(const long& a, const long& b) const final { return a * b; }
};

class Shortest final
    : public enumproc::MaxSearch<std::string, std::size_t, enumproc::Less<std::size_t>> {
    [[nodiscard]] std::size_t func(const std::string& e) const final { return e.size(); }
};

class FirstAbove final : public enumproc::Selection<int> {
public:
    explicit FirstAbove(int bound) : _bound(bound) {}

private:
    [[nodiscard]] bool cond(const int& e) const final { return e > _bound; }
    int _bound;
};

// The compile-time half: the same type through every pattern and every spelling.
template <typename P>
constexpr bool sharesTheErrorType = std::is_same_v<typename P::Exceptions, CountEvens::Exceptions>;
static_assert(sharesTheErrorType<ProcedureErrors>);
static_assert(sharesTheErrorType<Base>);
static_assert(sharesTheErrorType<enumproc::LinSearch<int, true>>);
static_assert(sharesTheErrorType<enumproc::LinSearch<double, false>>);
static_assert(sharesTheErrorType<AllPositive>);
static_assert(sharesTheErrorType<Halves>);
static_assert(sharesTheErrorType<enumproc::Summation<int, std::vector<int>>>);
static_assert(sharesTheErrorType<Product>);
static_assert(sharesTheErrorType<Shortest>);
static_assert(sharesTheErrorType<enumproc::MaxSearch<int>>);
static_assert(sharesTheErrorType<FirstAbove>);
static_assert(sharesTheErrorType<enumproc::Selection<std::string>>);
static_assert(sharesTheErrorType<enumproc::Counting<char>>);

// MISSING_ENUMERATOR keeps the value 0 that the procedures have always given it, through any
// class; a catch tells it from NOT_FOUND by value.
static_assert(Base::MISSING_ENUMERATOR == 0);
static_assert(AllPositive::MISSING_ENUMERATOR == 0);
static_assert(std::is_same_v<decltype(Base::MISSING_ENUMERATOR), Base::Exceptions>);
static_assert(FirstAbove::NOT_FOUND != FirstAbove::MISSING_ENUMERATOR);

// The base holds nothing and adds no virtual function (as docs/library.md says), so that a
// procedure costs nothing more for carrying the errors.
static_assert(std::is_empty_v<ProcedureErrors>);
static_assert(!std::is_polymorphic_v<ProcedureErrors>);

struct ErrorRow {
    std::string label;
    std::function<void()> run; // runs one procedure that must throw
    CountEvens::Exceptions expected;
};

// Named by its label in ctest -N and in failure messages, as in the other tables.
// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class OneCatch : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(OneCatch, CatchesTheErrorOfEveryPattern)
{
    const ErrorRow& row = GetParam();
    std::optional<CountEvens::Exceptions> caught;
    try {
        row.run();
    } catch (CountEvens::Exceptions e) {
        caught = e;
    }
    ASSERT_TRUE(caught.has_value()) << "nothing was thrown, or not the procedures' error";
    EXPECT_EQ(*caught, row.expected);
}

// Runs a procedure of type P, either with no enumerator or over the interval 1 .. 3.
template <typename P, typename... Args>
std::function<void()> runs(bool attach, Args... args)
{
    return [=] {
        P pr(args...);
        enumproc::IntervalEnumerator enor(1, 3);
        if (attach) {
            pr.addEnumerator(&enor);
        }
        pr.run();
    };
}

std::function<void()> shortestWithoutEnumerator()
{
    return [] {
        Shortest pr;
        pr.run();
    };
}

INSTANTIATE_TEST_SUITE_P(
    Procedure, OneCatch,
    ::testing::Values(
        ErrorRow{"counting", runs<CountEvens>(false), CountEvens::MISSING_ENUMERATOR},
        ErrorRow{"optimisticLinSearch", runs<AllPositive>(false), Base::MISSING_ENUMERATOR},
        ErrorRow{"vectorSummationToDouble", runs<Halves>(false), Base::MISSING_ENUMERATOR},
        ErrorRow{"generalSummation", runs<Product>(false), Base::MISSING_ENUMERATOR},
        ErrorRow{"minimumSearchOfStrings", shortestWithoutEnumerator(), Base::MISSING_ENUMERATOR},
        ErrorRow{"selectionWithoutEnumerator", runs<FirstAbove>(false, 0),
                 Base::MISSING_ENUMERATOR},
        ErrorRow{"selectionNotFound", runs<FirstAbove>(true, 3), FirstAbove::NOT_FOUND}),
    enumproc::testing::ByLabel{});

TEST(OneCatch, SelectionThatFindsThrowsNothing) { EXPECT_NO_THROW(runs<FirstAbove>(true, 2)()); }

} // namespace
