#include "app/ClipboardWriter.h"
#include "app/ClipmaraViewModel.h"
#include "detection/DetectorRegistry.h"
#include "history/HistoryStore.h"
#include "fakes/ManualScheduler.h"
#include "fakes/MemoryClipboard.h"
#include "fakes/MemoryNotifier.h"
#include "fakes/MemoryPreferences.h"
#include "platform/linux/XdgAutostart.h"

#include "AppFakes.h"
#include "history/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace clipmara;

namespace {

class LaunchAtLoginTest : public ::testing::Test {
protected:
    // The order matters: the clipboard takes the scheduler, the writer takes the clipboard and the
    // history takes its path from the directory, so each has to be declared after what it uses.
    clipmara::testing::TemporaryDirectory directory;
    ManualScheduler scheduler;
    MemoryClipboard clipboard{scheduler};
    ClipboardWriter writer{clipboard};
    clipmara::testing::FixedPointer pointer;
    MemoryPreferences preferences;
    clipmara::testing::ScriptedLoginItem loginItem;
    std::ostringstream output;
    MemoryNotifier notifier;
    DetectorRegistry registry;
    clipmara::testing::RecordingPanel panel;
    HistoryStore history{HistoryLocation{directory.path / "history.json", false}};

    std::unique_ptr<ClipmaraViewModel> start()
    {
        auto viewModel = std::make_unique<ClipmaraViewModel>(ClipmaraViewModel::Services{clipboard, writer, scheduler,
                                                                 pointer, preferences, loginItem, output, notifier},
            registry, panel, history);
        scheduler.runPending();
        return viewModel;
    }
};

TEST_F(LaunchAtLoginTest, OutsideAnInstalledLocationTheSettingIsOnlyStored)
{
    loginItem.installed = false;
    preferences.setBool("launchAtLogin", true);
    auto viewModel = start();
    EXPECT_TRUE(viewModel->launchAtLogin());
    viewModel->setLaunchAtLogin(false);
    scheduler.runPending();
    EXPECT_FALSE(viewModel->launchAtLogin());
    // A sum of zero covers both the start-up sync and the later write: neither reaches the login
    // item.
    EXPECT_EQ(loginItem.registrations + loginItem.unregistrations, 0);
}

TEST_F(LaunchAtLoginTest, StartUpAlignsTheSettingWithTheDesktop)
{
    preferences.setBool("launchAtLogin", true);
    // The stored setting says on and the desktop says off; the desktop wins, and turning the
    // setting off leads to one unregistration.
    loginItem.enabled = false;  // the user removed the entry meanwhile
    auto viewModel = start();
    EXPECT_FALSE(viewModel->launchAtLogin());
    EXPECT_EQ(loginItem.unregistrations, 1);
}

TEST_F(LaunchAtLoginTest, EveryWriteSchedulesAnUpdateEvenOfTheSameValue)
{
    auto viewModel = start();
    viewModel->setLaunchAtLogin(true);
    EXPECT_EQ(loginItem.registrations, 0);  // scheduled, not done at once
    scheduler.runPending();
    viewModel->setLaunchAtLogin(true);
    scheduler.runPending();
    // The second write of true is not skipped as unchanged, which gives the entry another chance
    // to be written.
    EXPECT_EQ(loginItem.registrations, 2);
    EXPECT_TRUE(loginItem.enabled);
}

TEST_F(LaunchAtLoginTest, AFailedRegistrationTurnsTheSettingOffAndSaysSo)
{
    auto viewModel = start();
    // Set after start-up, so the failure belongs to the write below alone.
    loginItem.registerError = "Permission denied";
    viewModel->setLaunchAtLogin(true);
    // One run is enough for the failed registration and the unregistration it schedules, so work
    // added during a run is carried out too.
    scheduler.runPending();
    EXPECT_FALSE(viewModel->launchAtLogin());
    EXPECT_EQ(loginItem.unregistrations, 2);  // the start-up sync, then the one the failure schedules
    EXPECT_EQ(output.str(), "Clipmara: 开机启动设置失败 - Permission denied\n");
}

TEST_F(LaunchAtLoginTest, AFailingUnregistrationDoesNotRepeatItself)
{
    // Has to be set before start(), because the sync in there makes the first unregistration.
    loginItem.unregisterError = "Input/output error";
    auto viewModel = start();  // the sync unregisters, which fails
    // A second run would carry out a retry if the failure had scheduled one; the count stays at
    // one.
    scheduler.runPending();
    EXPECT_EQ(loginItem.unregistrations, 1);
    EXPECT_FALSE(viewModel->launchAtLogin());
    EXPECT_EQ(output.str(), "Clipmara: 开机启动设置失败 - Input/output error\n");

    loginItem.registerError = "Read-only file system";
    viewModel->setLaunchAtLogin(true);
    scheduler.runPending();
    // The failed registration turns the setting off and schedules one unregistration. That fails
    // as well, since unregisterError is still set, and the chain ends there: 1 + 1 = 2.
    EXPECT_EQ(loginItem.unregistrations, 2);
    EXPECT_FALSE(viewModel->launchAtLogin());
}

class XdgAutostartTest : public ::testing::Test {
protected:
    clipmara::testing::TemporaryDirectory directory;
    // std::less<> lets find take the string_view directly, without building a string.
    std::map<std::string, std::string, std::less<>> environment;

    XdgAutostart autostart(const std::filesystem::path& executable)
    {
        // The lookup refers to the fixture's map, so the returned object must not outlive the
        // test.
        return XdgAutostart(executable, [this](std::string_view name) -> std::optional<std::string> {
            const auto found = environment.find(name);
            return found == environment.end() ? std::nullopt : std::optional(found->second);
        });
    }
};

TEST_F(XdgAutostartTest, OnlyInstalledLocationsCount)
{
    environment["HOME"] = "/home/ada";
    // Accepted are paths below /usr, /opt and .local in the home folder. Whole folder names have
    // to match: /usrlocal and .localstuff begin with the same letters but are different folders.
    EXPECT_TRUE(autostart("/usr/bin/clipmara").isInstalled());
    EXPECT_TRUE(autostart("/opt/clipmara/bin/clipmara").isInstalled());
    EXPECT_TRUE(autostart("/home/ada/.local/bin/clipmara").isInstalled());
    EXPECT_FALSE(autostart("/home/ada/src/clipmara/build/clipmara").isInstalled());
    EXPECT_FALSE(autostart("/home/ada/.localstuff/clipmara").isInstalled());
    EXPECT_FALSE(autostart("/usrlocal/clipmara").isInstalled());
}

TEST_F(XdgAutostartTest, RegistersAndUnregistersTheEntryInTheConfigFolder)
{
    environment["HOME"] = directory.path.string();
    auto item = autostart("/usr/bin/clipmara");
    EXPECT_EQ(item.entryFile(), directory.path / ".config/autostart/clipmara.desktop");
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(item.registerItem());
    EXPECT_TRUE(item.isEnabled());
    EXPECT_NE(clipmara::testing::readFile(item.entryFile()).find("\nExec=\"/usr/bin/clipmara\"\n"), std::string::npos);

    LoginItem::Error result = "not called";
    item.unregisterItem([&](LoginItem::Error error) { result = std::move(error); });
    EXPECT_FALSE(result);
    EXPECT_FALSE(item.isEnabled());
    item.unregisterItem([&](LoginItem::Error error) { result = std::move(error); });
    EXPECT_FALSE(result);  // nothing to remove is no failure
}

TEST_F(XdgAutostartTest, FollowsAnAbsoluteXdgConfigHomeOnly)
{
    environment["HOME"] = "/home/ada";
    environment["XDG_CONFIG_HOME"] = "/tmp/config";
    EXPECT_EQ(autostart("/usr/bin/clipmara").entryFile(), "/tmp/config/autostart/clipmara.desktop");
    // The XDG rules call for absolute paths, so a relative value counts as unset and HOME is used.
    environment["XDG_CONFIG_HOME"] = "relative/config";
    EXPECT_EQ(autostart("/usr/bin/clipmara").entryFile(), "/home/ada/.config/autostart/clipmara.desktop");
}

TEST_F(XdgAutostartTest, AnEntryTheUserDisabledIsNotEnabled)
{
    environment["HOME"] = directory.path.string();
    auto item = autostart("/usr/bin/clipmara");
    ASSERT_FALSE(item.registerItem());
    // Hidden=true is the desktop entry way of saying deleted: the file exists, yet it must not
    // count as enabled.
    clipmara::testing::writeFile(item.entryFile(), clipmara::testing::readFile(item.entryFile()) + "Hidden=true\n");
    EXPECT_FALSE(item.isEnabled());
}

TEST_F(XdgAutostartTest, ExecLinesQuoteWhatTheDesktopWouldOtherwiseInterpret)
{
    // Two layers of escaping apply. Inside the quotes of Exec, a dollar sign, backquote, double
    // quote or backslash gets a backslash, and the file's string format then doubles each
    // backslash. A dollar sign so ends up after two backslashes, and one backslash becomes four;
    // the C++ literals double them once more. A percent sign starts a field code and is written
    // twice.
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/opt/My Apps/clipmara", "Exec=\"/opt/My Apps/clipmara\""},
        {"/opt/a$b`c\"d/clipmara", "Exec=\"/opt/a\\\\$b\\\\`c\\\\\"d/clipmara\""},
        {"/opt/back\\slash/clipmara", "Exec=\"/opt/back\\\\\\\\slash/clipmara\""},
        {"/opt/100%/clipmara", "Exec=\"/opt/100%%/clipmara\""},
    };
    for (const auto& [path, exec] : cases) {
        const auto entry = XdgAutostart::desktopEntry(path);
        ASSERT_TRUE(entry) << path;
        EXPECT_NE(entry->find(std::string("\n") + exec + "\n"), std::string::npos) << *entry;
    }
    // A path with a line break gives no entry at all, since the break would end the Exec line
    // early.
    EXPECT_FALSE(XdgAutostart::desktopEntry("/opt/new\nline/clipmara"));
}

TEST_F(XdgAutostartTest, AFailedRegistrationIsReportedAndLeavesNothingBehind)
{
    environment["HOME"] = directory.path.string();
    // A file in place of the folder keeps autostart from being created below it, whatever rights
    // the user running the tests has.
    clipmara::testing::writeFile(directory.path / ".config", "a file where the folder should be");
    auto item = autostart("/usr/bin/clipmara");
    // True means an error was returned here.
    EXPECT_TRUE(item.registerItem());
    EXPECT_FALSE(item.isEnabled());
}

}  // namespace
