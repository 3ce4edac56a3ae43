#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// Names each case of a table-driven test after its `name` field, so that a failure reads
// "Refusals/SignInRefusalTest.AnswersItsErrorKey/LoginDeleted" instead of a number.
struct CaseName
{
    template<typename Case>
    std::string operator()(const testing::TestParamInfo<Case> &info) const
    {
        return std::string(info.param.name);
    }
};

}  // namespace testsupport
