#include "platform/qt/DesktopWorkspace.h"

#include "history/TemporaryDirectory.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

using namespace clipmara;
using namespace std::chrono_literals;

namespace {

// PATH holds only a folder with an xdg-open of the test's making while it lives.
class ScopedOpener {
public:
    // `script`: the body of the stand-in xdg-open, or nothing for none at all.
    explicit ScopedOpener(std::optional<std::string> script) : savedPath(qgetenv("PATH"))
    {
        if (script) {
            const auto file = folder.path / "xdg-open";
            std::ofstream(file) << "#!/bin/sh\n" << *script << "\n";
            std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        }
        qputenv("PATH", QByteArray::fromStdString(folder.path.string()));
    }
    ~ScopedOpener() { qputenv("PATH", savedPath); }

private:
    clipmara::testing::TemporaryDirectory folder;
    QByteArray savedPath;
};

// What the workspace said about the link, once it said it.
std::optional<bool> answer(DesktopWorkspace& workspace, std::string_view link)
{
    std::optional<bool> accepted;
    int answers = 0;
    workspace.openLink(link, [&](bool value) {
        accepted = value;
        ++answers;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return accepted.has_value(); }, 10000));
    QTest::qWait(50);  // a second answer would come now
    EXPECT_LE(answers, 1);
    return accepted;
}

}  // namespace

TEST(DesktopWorkspace, ALinkCountsAsOpenedWhenXdgOpenFoundAHandler)
{
    DesktopWorkspace workspace;
    {
        ScopedOpener opener("exit 0");
        EXPECT_EQ(answer(workspace, "https://example.org/a"), true);
    }
    {
        ScopedOpener opener("exit 3");  // no handler for the scheme
        EXPECT_EQ(answer(workspace, "tel:+14155552671"), false);
    }
    {
        ScopedOpener opener("kill -9 $$");
        EXPECT_EQ(answer(workspace, "https://example.org/a"), false);
    }
    {
        ScopedOpener opener(std::nullopt);  // xdg-utils not installed
        EXPECT_EQ(answer(workspace, "https://example.org/a"), false);
    }
    {
        ScopedOpener opener("exit 0");
        EXPECT_EQ(answer(workspace, "not a link"), false);
    }
}

// On a desktop without its own opener, xdg-open runs the browser in the foreground.
TEST(DesktopWorkspace, AnOpenerStillRunningAfterTheSettleTimeHasFoundItsHandler)
{
    ScopedOpener opener("exec /bin/sleep 30");
    DesktopWorkspace workspace(100ms);
    EXPECT_EQ(answer(workspace, "https://example.org/a"), true);
}
