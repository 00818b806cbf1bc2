#include "platform/qt/ProcessRelauncher.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace clipmara;

namespace {

// The successor must not take the history and the clipboard while its predecessor still holds them.
TEST(ProcessRelauncher, TheSuccessorWaitsUntilThePredecessorHasEnded)
{
    std::signal(SIGCHLD, SIG_IGN);  // the ended predecessor is reaped at once, no zombie answers kill()
    const pid_t predecessor = ::fork();
    ASSERT_GE(predecessor, 0);
    if (predecessor == 0) {
        ::usleep(300 * 1000);
        ::_exit(0);
    }
    ::setenv(ProcessRelauncher::predecessorVariable, std::to_string(predecessor).c_str(), 1);
    ProcessRelauncher::waitForPredecessor();
    std::signal(SIGCHLD, SIG_DFL);
    EXPECT_NE(::kill(predecessor, 0), 0);
    EXPECT_EQ(std::getenv(ProcessRelauncher::predecessorVariable), nullptr);
}

TEST(ProcessRelauncher, ANonsensePredecessorIsNotWaitedFor)
{
    for (const char* value : {"", "abc", "1", "-5", "12x"}) {
        ::setenv(ProcessRelauncher::predecessorVariable, value, 1);
        ProcessRelauncher::waitForPredecessor();
        EXPECT_EQ(std::getenv(ProcessRelauncher::predecessorVariable), nullptr) << value;
    }
}

}  // namespace
