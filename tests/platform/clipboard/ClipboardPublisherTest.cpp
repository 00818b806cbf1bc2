#include "platform/clipboard/ClipboardPublisher.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace clipmara {
namespace {

ClipboardSnapshot change(std::int64_t count, std::string text)
{
    ClipboardSnapshot snapshot;
    snapshot.changeCount = count;
    snapshot.hasContent = true;
    snapshot.text = std::move(text);
    return snapshot;
}

// The interface's event loop, run by hand.
struct Posted {
    std::vector<std::function<void()>> work;
    ClipboardPublisher::Post post()
    {
        return [this](std::function<void()> piece) { work.push_back(std::move(piece)); };
    }
    void run()
    {
        for (std::size_t i = 0; i < work.size(); ++i)
            work[i]();
        work.clear();
    }
};

TEST(ClipboardPublisher, HandsEachChangeOnAsItsOwnUnitOfWorkAndKeepsTheNewest)
{
    Posted loop;
    ClipboardPublisher publisher(loop.post());
    std::vector<std::int64_t> handled;
    std::vector<std::int64_t> keptWhenHandled;
    publisher.setChangeHandler([&](const ClipboardSnapshot& copy) {
        handled.push_back(copy.changeCount);
        keptWhenHandled.push_back(publisher.snapshot().changeCount);
    });
    publisher.publish(change(3, "three"));
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(loop.work.size(), 1u);
    loop.run();
    // An older change read whole after a newer one is still handed on, but never replaces it.
    publisher.publish(change(2, "two"));
    publisher.publish(change(4, "four"));
    loop.run();
    EXPECT_EQ(handled, (std::vector<std::int64_t>{3, 2, 4}));
    // Each is kept in its own unit too: change 4 was not yet when change 2 was handled.
    EXPECT_EQ(keptWhenHandled, (std::vector<std::int64_t>{3, 3, 4}));
    EXPECT_EQ(publisher.snapshot().text, "four");
}

TEST(ClipboardPublisher, KeepsTheContentFoundAtStartWithoutAnnouncingItOrAnythingBefore)
{
    const struct {
        std::int64_t start;
        std::vector<std::int64_t> published;
        std::vector<std::int64_t> announced;
        std::int64_t kept;
    } cases[] = {
        {0, {0, 1}, {1}, 1},  // X11: the content at start is change 0
        {1, {1}, {}, 1},  // Wayland: the selection at start is the first event
        {2, {1, 2, 3}, {3}, 3},  // two selections seen while connecting
        {0, {}, {}, 0},
    };
    for (const auto& each : cases) {
        Posted loop;
        ClipboardPublisher publisher(loop.post());
        publisher.startAt(each.start);
        std::vector<std::int64_t> announced;
        publisher.setChangeHandler([&](const ClipboardSnapshot& copy) { announced.push_back(copy.changeCount); });
        for (const std::int64_t count : each.published)
            publisher.publish(change(count, std::to_string(count)));
        loop.run();
        EXPECT_EQ(announced, each.announced) << "start " << each.start;
        EXPECT_EQ(publisher.snapshot().changeCount, each.kept) << "start " << each.start;
    }
}

}  // namespace
}  // namespace clipmara
