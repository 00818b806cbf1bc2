#include "app/ClipboardMonitor.h"
#include "fakes/ManualScheduler.h"
#include "fakes/MemoryClipboard.h"

#include <gtest/gtest.h>

using namespace clipmara;

namespace {

// The part of a copy that the tests compare. Change numbers are kept apart in `changes`, so lists
// of events can be written without them.
struct Event {
    std::string text;
    std::optional<std::string> html;
    bool carriesFilesOrImage = false;
    friend bool operator==(const Event&, const Event&) = default;
};

ClipboardSnapshot textCopy(std::string text)
{
    ClipboardSnapshot content;
    content.hasContent = true;
    content.text = std::move(text);
    return content;
}

class ClipboardMonitorTest : public ::testing::Test {
protected:
    ManualScheduler scheduler;
    MemoryClipboard clipboard{scheduler};
    std::vector<Event> events;
    std::vector<std::int64_t> changes;
    int nonTextEvents = 0;

    // The callbacks capture the fixture. The monitor belongs to the test body and so is destroyed
    // before the lists it fills.
    std::unique_ptr<ClipboardMonitor> startMonitor()
    {
        auto monitor = std::make_unique<ClipboardMonitor>(clipboard);
        monitor->onClipboardChange = [this](const ClipboardSnapshot& copy) {
            // Dereferencing the text relies on the monitor sending only copies with text this way;
            // the others raise onNonTextChange or nothing.
            events.push_back({*copy.text, copy.html, copy.carriesFilesOrImage});
            changes.push_back(copy.changeCount);
        };
        monitor->onNonTextChange = [this] { ++nonTextEvents; };
        // Started last, with both callbacks already set.
        monitor->start();
        return monitor;
    }
};

TEST_F(ClipboardMonitorTest, ReportsEachCopyMadeAfterTheStartEvenSeveralInOneTick)
{
    clipboard.copy("there before");
    auto monitor = startMonitor();
    scheduler.runPending();
    EXPECT_TRUE(events.empty());

    clipboard.copy("first");
    clipboard.copy("first");  // the same text again is a new copy
    clipboard.copy("with html", "<b>with html</b>");
    scheduler.runPending();
    clipboard.copy("");
    clipboard.copyFiles("/home/me/file.txt");
    scheduler.runPending();
    EXPECT_EQ(events,
        (std::vector<Event>{{"first", {}, false}, {"first", {}, false}, {"with html", "<b>with html</b>", false},
            {"", {}, false}, {"/home/me/file.txt", {}, true}}));
    EXPECT_EQ(changes, (std::vector<std::int64_t>{2, 3, 4, 5, 6}));
}

TEST_F(ClipboardMonitorTest, AChangeStillBeingReadAtTheStartCountsAsSeen)
{
    // The number is given out before start(), and that decides: the content arriving later does
    // not make it a new copy.
    const std::int64_t inFlight = clipboard.announce(textCopy("copied just before the start"));
    auto monitor = startMonitor();
    clipboard.completeRead(inFlight);
    scheduler.runPending();
    EXPECT_TRUE(events.empty());
}

TEST_F(ClipboardMonitorTest, AnOlderChangeReadAfterANewerOneIsNotReported)
{
    auto monitor = startMonitor();
    const std::int64_t older = clipboard.announce(textCopy("older"));
    const std::int64_t newer = clipboard.announce(textCopy("newer"));
    // The higher number is read first, so the older content comes too late: it is neither reported
    // nor put into the snapshot.
    clipboard.completeRead(newer);
    scheduler.runPending();
    clipboard.completeRead(older);
    scheduler.runPending();
    EXPECT_EQ(events, (std::vector<Event>{{"newer", {}, false}}));
    EXPECT_EQ(clipboard.snapshot().text, "newer");
}

TEST_F(ClipboardMonitorTest, CopiesWithoutTextAreNotTextEventsAndAreLookedAtOnce)
{
    auto monitor = startMonitor();
    clipboard.copyNonText();
    scheduler.runPending();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(nonTextEvents, 1);
    EXPECT_EQ(monitor->lastChangeCount(), clipboard.changeCount());

    clipboard.clear();  // an owner that went away leaves nothing: no event of either kind
    scheduler.runPending();
    EXPECT_EQ(nonTextEvents, 1);
}

// A program that offers formatted text only (xclip -t text/html, some editors): the text is what the
// HTML shows, the HTML goes along; HTML that shows nothing is a copy without text.
TEST_F(ClipboardMonitorTest, ACopyOfHtmlAloneIsReportedWithTheTextItShows)
{
    auto monitor = startMonitor();
    const std::string html = "<style>p{color:red}</style><p>First &amp; <b>bold</b></p><div>second line</div>";
    clipboard.copy(std::nullopt, html);
    scheduler.runPending();
    ASSERT_EQ(events.size(), 1u);
    // The style element is gone with its content, &amp; is decoded, and the step from the
    // paragraph to the div becomes one line break.
    EXPECT_EQ(events[0].text, "First & bold\nsecond line");
    EXPECT_EQ(events[0].html, html);
    EXPECT_EQ(nonTextEvents, 0);

    clipboard.copy(std::nullopt, "<img src=\"a.png\"><script>x()</script>");
    scheduler.runPending();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(nonTextEvents, 1);
}

TEST_F(ClipboardMonitorTest, WithheldCopiesAreNeverReported)
{
    auto monitor = startMonitor();
    clipboard.copySecret("hunter2");
    ClipboardSnapshot givenUp = textCopy("half of an endless stream");
    givenUp.withheld = true;
    clipboard.completeRead(clipboard.announce(givenUp));
    scheduler.runPending();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(nonTextEvents, 0);
    EXPECT_EQ(monitor->lastChangeCount(), clipboard.changeCount());
}

TEST_F(ClipboardMonitorTest, AWriteMarkedSeenIsHiddenOtherWritesAreNot)
{
    auto monitor = startMonitor();
    const auto ours = clipboard.replaceWithText("our own", clipboard.changeCount());
    ASSERT_TRUE(ours);
    monitor->markSeen(*ours);
    scheduler.runPending();
    EXPECT_TRUE(events.empty());

    clipboard.replaceWithText("an action's result", clipboard.changeCount());
    scheduler.runPending();
    EXPECT_EQ(events, (std::vector<Event>{{"an action's result", {}, false}}));
}

TEST_F(ClipboardMonitorTest, RestartTakesTheCurrentContentAsSeen)
{
    auto monitor = startMonitor();
    clipboard.copy("between the starts");
    monitor->start();
    scheduler.runPending();
    EXPECT_TRUE(events.empty());
    clipboard.copy("after");
    scheduler.runPending();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ClipboardMonitorTest, NothingRunsOnceTheMonitorIsGone)
{
    auto monitor = startMonitor();
    clipboard.copy("late");
    // The copy was made but the scheduler has not run yet; work left over must not reach the
    // callbacks.
    monitor.reset();
    scheduler.runPending();
    EXPECT_TRUE(events.empty());
}

}  // namespace
