// describe(e): every error value of every family in words, short, non-empty and distinct.
#include "enumproc/datafileerrors.hpp"
#include "enumproc/mergeenumerator.hpp"
#include "enumproc/procedure.hpp"
#include "enumproc/selection.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "label.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using enumproc::DataFileErrors;
using enumproc::describe;
using enumproc::ProcedureErrors;

// Usable where a constant is: a message table, a static_assert.
static_assert(describe(DataFileErrors::OPEN_ERROR) == "cannot open");
static_assert(!describe(ProcedureErrors::NOT_FOUND).empty());

struct DescribeRow {
    const char* label;
    std::string_view text;
    // A word the description must hold, so that it says what went wrong.
    std::string_view says;
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

// Every value of every family, named through the classes that throw them as well.
const std::vector<DescribeRow>& rows()
{
    static const std::vector<DescribeRow> all{
        {"missingEnumerator", describe(ProcedureErrors::MISSING_ENUMERATOR), "enumerator"},
        {"notFound", describe(enumproc::Selection<int>::NOT_FOUND), "condition"},
        {"openError", describe(enumproc::SeqInFileEnumerator<int>::OPEN_ERROR), "open"},
        {"readError", describe(DataFileErrors::READ_ERROR), "read"},
        {"leftOutOfOrder", describe(enumproc::MergeErrors::LEFT_OUT_OF_ORDER), "left"},
        {"rightOutOfOrder", describe(enumproc::MergeEnumerator<int>::RIGHT_OUT_OF_ORDER), "right"},
    };
    return all;
}

class Describe : public ::testing::TestWithParam<DescribeRow> {};

TEST_P(Describe, IsAShortLineThatSaysWhatWentWrong)
{
    const DescribeRow& r = GetParam();
    EXPECT_FALSE(r.text.empty());
    EXPECT_LE(r.text.size(), 60U) << r.text;
    EXPECT_EQ(r.text.find('\n'), std::string_view::npos) << r.text;
    EXPECT_NE(r.text.find(r.says), std::string_view::npos) << r.text;
}

INSTANTIATE_TEST_SUITE_P(EveryValue, Describe, ::testing::ValuesIn(rows()),
                         enumproc::testing::ByLabel{});

TEST(Describe, NoTwoValuesOfAnyFamilyShareAText)
{
    std::set<std::string_view> texts;
    for (const DescribeRow& r : rows()) {
        EXPECT_TRUE(texts.insert(r.text).second) << r.label << " repeats " << r.text;
    }
}

TEST(Describe, NamesWhatACatchOfAnEscapedErrorReceives)
{
    std::string message;
    try {
        const enumproc::SeqInFileEnumerator<int> enor("/no/such/dir/numbers.txt");
    } catch (DataFileErrors::Exceptions e) {
        message = std::string(describe(e)) + " numbers.txt";
    }
    EXPECT_EQ(message, "cannot open numbers.txt");
}

} // namespace
