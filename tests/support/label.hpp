// Names each row of a parameterised table after its label, so a failure names its case.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace enumproc::testing {

struct ByLabel {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const
    {
        return row.param.label;
    }
};

} // namespace enumproc::testing
