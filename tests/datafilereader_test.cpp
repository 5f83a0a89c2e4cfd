// DataFileReader: the data file format whatever the program's global locale.
#include "enumproc/seqinfileenumerator.hpp"
#include "enumproc/streamenumerator.hpp"
#include "support/label.hpp"
#include "support/tempdir.hpp"
#include "support/walk.hpp"

#include <gtest/gtest.h>

#include <locale>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using enumproc::testing::TempDir;
using enumproc::testing::walk;

// Number punctuation as a localised program installs it, made here so that no installed
// locale is needed: groups of three digits, with the separator and decimal point given.
class Punctuation : public std::numpunct<char> {
public:
    Punctuation(char thousands, char decimal) : _thousands(thousands), _decimal(decimal) {}

protected:
    [[nodiscard]] char do_thousands_sep() const override { return _thousands; }
    [[nodiscard]] char do_decimal_point() const override { return _decimal; }
    [[nodiscard]] std::string do_grouping() const override { return "\3"; }

private:
    char _thousands;
    char _decimal;
};

struct LocaleCase {
    const char* label;
    char thousands;
    char decimal;
    std::string bytes;
    std::vector<int> ints;       // the items as int
    std::vector<double> doubles; // the items as double
};

std::ostream& operator<<(std::ostream& os, const LocaleCase& c) { return os << c.label; }

// Installs the row's punctuation as the global locale for the test, and puts the locale
// before it back afterwards. Every stream made in the test takes it as its own.
class UnderAGlobalLocale : public ::testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override
    {
        const LocaleCase& c = GetParam();
        _before = std::locale::global(
            std::locale(std::locale::classic(), new Punctuation(c.thousands, c.decimal)));
    }
    void TearDown() override { std::locale::global(_before); }

private:
    std::locale _before;
};

TEST_P(UnderAGlobalLocale, TheFileEnumeratorReadsTheClassicFormat)
{
    const LocaleCase& c = GetParam();
    const TempDir dir;
    const std::string path = dir.write("data.txt", c.bytes).string();
    enumproc::SeqInFileEnumerator<int> ints(path);
    EXPECT_EQ(walk(ints), c.ints);
    enumproc::SeqInFileEnumerator<double> doubles(path);
    EXPECT_EQ(walk(doubles), c.doubles);
}

TEST_P(UnderAGlobalLocale, TheStreamEnumeratorReadsTheClassicFormat)
{
    const LocaleCase& c = GetParam();
    std::istringstream forInts(c.bytes);
    enumproc::StreamEnumerator<int> ints(forInts);
    EXPECT_EQ(walk(ints), c.ints);
    std::istringstream forDoubles(c.bytes);
    enumproc::StreamEnumerator<double> doubles(forDoubles);
    EXPECT_EQ(walk(doubles), c.doubles);
}

// Under the classic locale a comma inside a number ends it (and so does a point, for an int),
// and the next token fails and drops the rest of its line. Grouped, "1,234" would be one number.
const LocaleCase localeCases[] = {
    {"commaGroupsThousands", ',', '.', "1,234 5\n7\n", {1, 7}, {1, 7}},
    {"commaGroupsThousandsOfADecimal", ',', '.', "1,234.5 6\n7.25\n", {1, 7}, {1, 7.25}},
    {"pointGroupsThousands", '.', ',', "1.000 2\n3\n", {1, 3}, {1, 2, 3}},
    {"commaIsTheDecimalPoint", '.', ',', "3,5 2\n3.5 4\n", {3, 3}, {3, 3.5, 4}},
};

INSTANTIATE_TEST_SUITE_P(Table, UnderAGlobalLocale, ::testing::ValuesIn(localeCases),
                         enumproc::testing::ByLabel{});

} // namespace
