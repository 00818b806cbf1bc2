#pragma once

#include "history/HistoryStore.h"
#include "history/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace clipmara::testing {

// A history folder of the test's own, stores on it at a clock the test sets, and a second process
// that records and then dies as a crashed session would.
class HistoryFolderFixture : public ::testing::Test {
protected:
    TemporaryDirectory directory;
    double now = 757382400.25;

    std::filesystem::path folder() const { return directory.path / "Clipmara"; }
    std::filesystem::path file() const { return folder() / "history.json"; }
    std::unique_ptr<HistoryStore> makeStore()
    {
        return std::make_unique<HistoryStore>(HistoryLocation{file(), false}, [this] { return now; });
    }

    // Runs `change` in a process that ends without quitting (no fold): only the journal keeps it.
    void inAProcessThatDies(const std::function<void(HistoryStore&)>& change)
    {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = makeStore();
            change(*store);
            store->waitUntilSaved();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
    }
};

}  // namespace clipmara::testing
