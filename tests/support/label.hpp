// Names each row of a parameterised table after its label, so a failure names its case.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace enumproc::testing {

struct ByLabel {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const
    {
        return row.param.label;
    }
};

// Prints a row as its label where GoogleTest shows a parameter ("GetParam() = emptyFile").
// A table's file brings it into the namespace of its rows with
// `using enumproc::testing::operator<<;`, so that argument-dependent lookup finds it there.
template <typename Row>
requires requires(const Row& row) { std::string_view(row.label); }
std::ostream& operator<<(std::ostream& os, const Row& row) { return os << row.label; }

} // namespace enumproc::testing
