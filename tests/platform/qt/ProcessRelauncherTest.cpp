#include "platform/qt/ProcessRelauncher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace clipmara;

namespace {

TEST(ProcessRelauncher, OnlyAValidPredecessorMakesASuccessorAndTheVariableIsGone)
{
    const struct {
        std::string value;
        bool successor;
    } cases[] = {
        {std::to_string(::getppid() > 1 ? ::getppid() : 12345), true},
        {"", false},
        {"abc", false},
        {"1", false},
        {"-5", false},
        {"12x", false},
        {std::to_string(::getpid()), false},
    };
    for (const auto& row : cases) {
        ::setenv(ProcessRelauncher::predecessorVariable, row.value.c_str(), 1);
        EXPECT_EQ(ProcessRelauncher::isSuccessor(), row.successor) << row.value;
        EXPECT_EQ(std::getenv(ProcessRelauncher::predecessorVariable), nullptr) << row.value;
    }
    EXPECT_FALSE(ProcessRelauncher::isSuccessor());
}

}  // namespace
