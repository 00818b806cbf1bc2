#include "app/ClipboardMonitor.h"
#include "platform/ManualScheduler.h"
#include "platform/MemoryClipboard.h"

#include <gtest/gtest.h>

using namespace clipmara;

namespace {

struct Event {
    std::string text;
    std::optional<std::string> html;
    friend bool operator==(const Event&, const Event&) = default;
};

class ClipboardMonitorTest : public ::testing::Test {
protected:
    MemoryClipboard clipboard;
    ManualScheduler scheduler;
    std::vector<Event> events;
    int nonTextEvents = 0;

    std::unique_ptr<ClipboardMonitor> startMonitor()
    {
        auto monitor = std::make_unique<ClipboardMonitor>(clipboard, scheduler);
        monitor->onClipboardChange = [this](const std::string& text, const std::optional<std::string>& html) { events.push_back({text, html}); };
        monitor->onNonTextChange = [this] { ++nonTextEvents; };
        monitor->start();
        return monitor;
    }

    void poll() { scheduler.advance(ClipboardMonitor::pollInterval); }
};

TEST_F(ClipboardMonitorTest, ReportsOnlyCopiesMadeAfterTheStart)
{
    clipboard.copy("there before");
    auto monitor = startMonitor();
    poll();
    EXPECT_TRUE(events.empty());

    clipboard.copy("first");
    poll();
    clipboard.copy("first");  // the same text again is a new copy
    poll();
    clipboard.copy("with html", "<b>with html</b>");
    poll();
    clipboard.copy("");
    poll();
    EXPECT_EQ(events, (std::vector<Event>{{"first", {}}, {"first", {}}, {"with html", "<b>with html</b>"}, {"", {}}}));
}

TEST_F(ClipboardMonitorTest, PollsTwiceASecondEachTickAsItsOwnUnitOfWork)
{
    auto monitor = startMonitor();
    clipboard.copy("a");
    scheduler.advance(std::chrono::milliseconds(499));
    EXPECT_TRUE(events.empty());
    scheduler.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ClipboardMonitorTest, TwoChangesWithinOneIntervalAreOneEventWithTheLatestContent)
{
    auto monitor = startMonitor();
    clipboard.copy("older");
    clipboard.copy("newer");
    poll();
    EXPECT_EQ(events, (std::vector<Event>{{"newer", {}}}));
}

TEST_F(ClipboardMonitorTest, CopiesWithoutTextAreNotTextEventsAndAreLookedAtOnce)
{
    auto monitor = startMonitor();
    clipboard.copyNonText();
    poll();
    poll();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(nonTextEvents, 1);
    EXPECT_EQ(monitor->lastChangeCount, clipboard.changeCount());

    clipboard.clear();  // an owner that went away leaves nothing: no event of either kind
    poll();
    EXPECT_EQ(nonTextEvents, 1);
}

TEST_F(ClipboardMonitorTest, SecretCopiesAreNeverReported)
{
    auto monitor = startMonitor();
    clipboard.copySecret("hunter2");
    poll();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(nonTextEvents, 0);
    EXPECT_EQ(monitor->lastChangeCount, clipboard.changeCount());
}

// A password manager takes the clipboard between the monitor's reads of the old copy's flavours.
class ClipboardTakenDuringRead final : public Clipboard {
public:
    std::int64_t count = 0;
    bool secret = false;
    std::int64_t changeCount() const override { return count; }
    std::optional<std::string> text() const override
    {
        const_cast<ClipboardTakenDuringRead*>(this)->secret = true;
        return std::string("the password");
    }
    std::optional<std::string> html() const override { return std::nullopt; }
    bool hasContent() const override { return true; }
    bool isSecret() const override { return secret; }
    void replaceWithText(std::string_view) override { ++count; }
};

TEST(ClipboardMonitorRace, ASecretThatTakesOverDuringTheReadIsNotReported)
{
    ClipboardTakenDuringRead clipboard;
    ManualScheduler scheduler;
    ClipboardMonitor monitor(clipboard, scheduler);
    int events = 0;
    monitor.onClipboardChange = [&](const std::string&, const std::optional<std::string>&) { ++events; };
    monitor.start();
    ++clipboard.count;
    scheduler.advance(ClipboardMonitor::pollInterval);
    EXPECT_EQ(events, 0);
}

TEST_F(ClipboardMonitorTest, TheOwnersWriteBackIsHiddenOtherWritesAreNot)
{
    auto monitor = startMonitor();
    clipboard.replaceWithText("our own");
    monitor->internalWriteFlag = true;
    monitor->lastChangeCount = clipboard.changeCount();
    monitor->internalWriteFlag = false;
    poll();
    EXPECT_TRUE(events.empty());

    clipboard.replaceWithText("an action's result");
    poll();
    EXPECT_EQ(events, (std::vector<Event>{{"an action's result", {}}}));
}

TEST_F(ClipboardMonitorTest, ARaisedWriteFlagStopsPollsUntilItIsLowered)
{
    auto monitor = startMonitor();
    monitor->internalWriteFlag = true;
    const auto before = monitor->lastChangeCount;
    clipboard.copy("meanwhile");
    poll();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(monitor->lastChangeCount, before);
    monitor->internalWriteFlag = false;
    poll();
    EXPECT_EQ(events, (std::vector<Event>{{"meanwhile", {}}}));
}

TEST_F(ClipboardMonitorTest, RestartTakesTheCurrentContentAsSeenAndKeepsOneTimer)
{
    auto monitor = startMonitor();
    clipboard.copy("between the starts");
    monitor->start();
    EXPECT_EQ(scheduler.activeTimers(), 1u);
    poll();
    EXPECT_TRUE(events.empty());
}

TEST_F(ClipboardMonitorTest, NothingRunsOnceTheMonitorIsGone)
{
    auto monitor = startMonitor();
    monitor.reset();
    clipboard.copy("late");
    poll();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(scheduler.activeTimers(), 0u);
}

}  // namespace
