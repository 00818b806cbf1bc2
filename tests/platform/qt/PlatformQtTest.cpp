#include "platform/qt/QtScheduler.h"
#include "platform/qt/SettingsPreferences.h"

#include "history/TemporaryDirectory.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace clipmara;

namespace {

void processEventsUntil(const std::function<bool()>& done, int milliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(SettingsPreferences, KeepsTypesThroughTheIniFile)
{
    clipmara::testing::TemporaryDirectory directory;
    const QString file = QString::fromStdString((directory.path / "Clipmara.conf").string());
    {
        SettingsPreferences preferences(file);
        preferences.setString("preferredLanguage", "german");
        preferences.setBool("launchAtLogin", true);
        preferences.setStringList("AppleLanguages", {"de"});
        preferences.setStringList("several", {"a", "b, c"});
        preferences.synchronize();
    }
    SettingsPreferences preferences(file);
    EXPECT_EQ(preferences.string("preferredLanguage"), "german");
    EXPECT_EQ(preferences.boolean("launchAtLogin"), true);
    EXPECT_EQ(preferences.stringList("AppleLanguages"), std::vector<std::string>{"de"});
    EXPECT_EQ(preferences.stringList("several"), (std::vector<std::string>{"a", "b, c"}));
    EXPECT_FALSE(preferences.boolean("preferredLanguage"));
    EXPECT_FALSE(preferences.string("missing"));
    preferences.remove("launchAtLogin");
    EXPECT_FALSE(preferences.boolean("launchAtLogin"));
}

TEST(SettingsPreferences, AGarbageFileReadsAsEmptyAndTakesNewValues)
{
    clipmara::testing::TemporaryDirectory directory;
    const auto path = directory.path / "Clipmara.conf";
    std::string garbage = "\x01\x02[[[=\n\xff\xfe=\n[General\nlaunchAtLogin=maybe\n";
    garbage += std::string(4096, '\0');
    clipmara::testing::writeFile(path, garbage);
    SettingsPreferences preferences(QString::fromStdString(path.string()));
    EXPECT_FALSE(preferences.boolean("launchAtLogin"));
    preferences.setString("preferredLanguage", "french");
    preferences.synchronize();
    EXPECT_EQ(preferences.string("preferredLanguage"), "french");
}

TEST(QtScheduler, RunsPostedWorkLaterInOrderAndStopsCancelledTimers)
{
    QtScheduler scheduler;
    std::vector<int> order;
    scheduler.post([&] { order.push_back(1); });
    scheduler.post([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    int ticks = 0;
    auto timer = scheduler.repeating(std::chrono::milliseconds(10), [&] { ++ticks; });
    int fired = 0;
    auto cancelled = scheduler.once(std::chrono::milliseconds(5), [&] { ++fired; });
    cancelled.reset();
    processEventsUntil([&] { return ticks >= 3; });
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(fired, 0);
}

}  // namespace
