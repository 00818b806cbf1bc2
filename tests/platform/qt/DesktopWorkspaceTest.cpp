#include "platform/qt/DesktopWorkspace.h"

#include "history/TemporaryDirectory.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

using namespace clipmara;
using namespace std::chrono_literals;

namespace {

// PATH holds only a folder with an xdg-open (and an xdg-mime) of the test's making while it lives.
class ScopedOpener {
public:
    // `script`: the body of the stand-in xdg-open, or nothing for none at all; `query` likewise
    // for xdg-mime.
    explicit ScopedOpener(
        const std::optional<std::string>& script, const std::optional<std::string>& query = std::nullopt)
        : savedPath(qgetenv("PATH"))
    {
        for (const auto& [name, body] : {std::pair{"xdg-open", script}, std::pair{"xdg-mime", query}}) {
            if (!body)
                continue;
            const auto file = folder.path / name;
            std::ofstream(file) << "#!/bin/sh\n" << *body << "\n";
            std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        }
        qputenv("PATH", QByteArray::fromStdString(folder.path.string()));
    }
    std::filesystem::path path() const { return folder.path; }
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

// With no program for "mailto:" or "tel:", xdg-open would hand the link to a browser that does
// nothing with it: such a link is one nothing opens. The desktop's own registry decides.
TEST(DesktopWorkspace, ALinkWithoutAHandlerForItsSchemeIsNotOpened)
{
    DesktopWorkspace workspace;
    const std::string asked = "printf '%s\\n' \"$*\" >> \"${0%/*}/asked\"";
    struct Case {
        const char* link;
        const char* handler;  // what xdg-mime answers
        bool accepted;
        const char* asked;  // what xdg-mime was asked, if anything
    };
    const Case cases[] = {
        {"mailto:anya@example.com", "", false, "query default x-scheme-handler/mailto\n"},
        {"tel:+4930123456", "", false, "query default x-scheme-handler/tel\n"},
        {"mailto:anya@example.com", "echo thunderbird.desktop", true, "query default x-scheme-handler/mailto\n"},
        {"MAILTO:anya@example.com", "echo thunderbird.desktop", true, "query default x-scheme-handler/mailto\n"},
        {"mailto:anya@example.com", "exit 1", true, "query default x-scheme-handler/mailto\n"},  // it cannot tell
        {"https://example.org/a", "", true, ""},  // the browser's own
    };
    for (const Case& c : cases) {
        ScopedOpener opener("exit 0", asked + "\n" + c.handler);
        EXPECT_EQ(answer(workspace, c.link), c.accepted) << c.link << " / " << c.handler;
        std::ifstream record(opener.path() / "asked");
        const std::string text((std::istreambuf_iterator<char>(record)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, c.asked) << c.link;
    }
}

// The event goes to the calendar's Exec line as a private file of its own, never through a shell.
TEST(DesktopWorkspace, AnEventIsHandedToTheCalendarAsAPrivateFile)
{
    clipmara::testing::TemporaryDirectory root;
    const auto runtime = root.path / "run";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root.path / "data").string()));
    const auto applications = root.path / "data" / "applications";
    std::filesystem::create_directories(applications);
    const auto calendar = root.path / "calendar";
    const auto received = root.path / "received";
    std::ofstream(calendar) << "#!/bin/sh\nfor a; do printf '%s\\n' \"$a\"; done > " << received << ".part\nmv "
                            << received << ".part " << received << "\n";
    std::filesystem::permissions(calendar, std::filesystem::perms::owner_all);
    std::ofstream(applications / "clipmara-test-calendar.desktop")
        << "[Desktop Entry]\nType=Application\nName=Calendar\nExec=" << calendar << " --import %f\n";

    DesktopWorkspace workspace;
    const std::string ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n";
    ASSERT_TRUE(workspace.openEvent("clipmara-test-calendar.desktop", ics));
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(received); }, 10000));
    std::ifstream lines(received);
    std::string flag, file;
    std::getline(lines, flag);
    std::getline(lines, file);
    EXPECT_EQ(flag, "--import");
    EXPECT_EQ(std::filesystem::path(file).parent_path(), runtime / "Clipmara");
    std::ifstream event(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(event)), std::istreambuf_iterator<char>()), ics);
    EXPECT_EQ(std::filesystem::status(file).permissions(),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    EXPECT_FALSE(workspace.openEvent("clipmara-no-such-calendar.desktop", ics));
    EXPECT_FALSE(workspace.openEvent("../clipmara-test-calendar.desktop", ics));
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("XDG_DATA_HOME", savedData);
}
