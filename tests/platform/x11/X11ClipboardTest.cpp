#include "platform/x11/X11Clipboard.h"

#include "OtherProgram.h"
#include "PrivateXServer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clipmara {
namespace {

using namespace std::chrono_literals;

struct Published {
    std::int64_t change;
    std::optional<std::string> text;
    bool operator==(const Published&) const = default;
};

// The X11 clipboard on an X server of the test's own, with another program copying and pasting.
class X11ClipboardTest : public ::testing::Test {
protected:
    explicit X11ClipboardTest(const std::vector<std::string>& serverArguments = {}) : server(serverArguments) { }

    void SetUp() override
    {
        ASSERT_FALSE(server.display().empty()) << server.failure();
        ::setenv("DISPLAY", server.display().c_str(), 1);
        other = std::make_unique<OtherProgram>(server.display());
        ASSERT_TRUE(other->connected());
    }

    void connect()
    {
        std::string failure;
        clipboard = X11Clipboard::connect(failure);
        ASSERT_TRUE(clipboard) << failure;
        clipboard->setChangeHandler([this](const ClipboardSnapshot& copy) {
            published.push_back({copy.changeCount, copy.text});
        });
    }

    // Runs both programs until `done`; false when it did not come in time.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents();
            if (done())
                return true;
            other->serve(5ms);
        }
        return false;
    }

    bool publishedLast(const std::string& text)
    {
        return runUntil([&] { return !published.empty() && published.back().text == text; });
    }

    std::vector<std::optional<std::string>> publishedTexts() const
    {
        std::vector<std::optional<std::string>> texts;
        for (const Published& each : published)
            texts.push_back(each.text);
        return texts;
    }

    PrivateXServer server;
    std::unique_ptr<OtherProgram> other;
    std::unique_ptr<X11Clipboard> clipboard;
    std::vector<Published> published;
};

TEST_F(X11ClipboardTest, ACopyByAnotherProgramIsPublishedOnceAndWhole)
{
    connect();
    // Large enough to go out in several property chunks and to give its memory back once handled.
    std::string large;
    while (large.size() < (3u << 20))
        large += "Grüße, ligne " + std::to_string(large.size()) + "\n";
    ASSERT_TRUE(other->copy(large));
    ASSERT_TRUE(publishedLast(large));
    EXPECT_EQ(clipboard->snapshot().text, large);
    EXPECT_EQ(clipboard->snapshot().changeCount, 1);

    // Anything published twice would come before the next copy.
    ASSERT_TRUE(other->copy("next"));
    ASSERT_TRUE(publishedLast("next"));
    EXPECT_EQ(published, (std::vector<Published>{{1, large}, {2, "next"}}));
    EXPECT_EQ(clipboard->changeCount(), 2);
}

TEST_F(X11ClipboardTest, TheContentFoundAtStartIsKeptButNeverAnnounced)
{
    // Nothing on the clipboard at start, then a copy made before we came.
    connect();
    EXPECT_EQ(clipboard->changeCount(), 0);
    EXPECT_TRUE(runUntil([&] { return clipboard->snapshot().changeCount == 0; }));
    EXPECT_FALSE(clipboard->snapshot().hasContent);
    clipboard.reset();

    ASSERT_TRUE(other->copy("there before us"));
    connect();
    EXPECT_EQ(clipboard->changeCount(), 0);
    ASSERT_TRUE(runUntil([&] { return clipboard->snapshot().text == "there before us"; }));
    ASSERT_TRUE(other->copy("copied since"));
    ASSERT_TRUE(publishedLast("copied since"));
    EXPECT_EQ(published, (std::vector<Published>{{1, "copied since"}}));
}

TEST_F(X11ClipboardTest, ABurstOfCopiesEndsWithTheNewest)
{
    connect();
    constexpr int burst = 8;
    // All of them announced before the first is read.
    for (int i = 1; i <= burst; ++i)
        ASSERT_TRUE(other->copy("burst " + std::to_string(i)));
    ASSERT_TRUE(publishedLast("burst 8"));
    EXPECT_EQ(clipboard->changeCount(), burst);
    EXPECT_EQ(clipboard->snapshot().text, "burst 8");
    EXPECT_EQ(clipboard->snapshot().changeCount, burst);
    // An older change read late never follows a newer one, and none is read as another's content.
    for (std::size_t i = 0; i < published.size(); ++i) {
        EXPECT_EQ(published[i].text, "burst " + std::to_string(published[i].change));
        if (i > 0) {
            EXPECT_GT(published[i].change, published[i - 1].change);
        }
    }

    ASSERT_TRUE(other->copy("after the burst"));
    ASSERT_TRUE(publishedLast("after the burst"));
    EXPECT_EQ(published.end()[-2].text, "burst 8");
}

TEST_F(X11ClipboardTest, OurOwnWriteIsOneChangeOfOursAndIsPasted)
{
    connect();
    ASSERT_TRUE(other->copy("theirs"));
    ASSERT_TRUE(publishedLast("theirs"));

    const std::optional<std::int64_t> written = clipboard->replaceWithText("ours", 1);
    ASSERT_EQ(written, 2);
    ASSERT_TRUE(publishedLast("ours"));
    // The owner event that echoes the write is not taken for another program's copy.
    EXPECT_EQ(published, (std::vector<Published>{{1, "theirs"}, {2, "ours"}}));
    EXPECT_EQ(clipboard->changeCount(), 2);
    EXPECT_EQ(other->paste(), "ours");

    // A write over a change already replaced is dropped.
    EXPECT_EQ(clipboard->replaceWithText("too late", 1), std::nullopt);
    EXPECT_EQ(other->paste(), "ours");

    ASSERT_TRUE(other->copy("theirs again"));
    ASSERT_TRUE(publishedLast("theirs again"));
    EXPECT_EQ(published.back().change, 3);
}

// A server without XFixes: the owner is looked at twice a second instead.
class X11ClipboardWithoutXFixesTest : public X11ClipboardTest {
protected:
    X11ClipboardWithoutXFixesTest() : X11ClipboardTest({"-extension", "XFIXES"}) { }
};

TEST_F(X11ClipboardWithoutXFixesTest, EveryNewOwnerIsSeenByLookingAtTheClipboard)
{
    ASSERT_TRUE(other->copy("there before us"));
    connect();
    ASSERT_TRUE(runUntil([&] { return clipboard->snapshot().text == "there before us"; }));

    ASSERT_TRUE(other->copy("first"));
    ASSERT_TRUE(publishedLast("first"));
    const std::optional<std::int64_t> written = clipboard->replaceWithText("ours", clipboard->changeCount());
    ASSERT_EQ(written, 2);
    ASSERT_TRUE(publishedLast("ours"));
    EXPECT_EQ(other->paste(), "ours");
    ASSERT_TRUE(other->copy("second"));
    ASSERT_TRUE(publishedLast("second"));

    EXPECT_EQ(published, (std::vector<Published>{{1, "first"}, {2, "ours"}, {3, "second"}}));
    EXPECT_EQ(clipboard->changeCount(), 3);
}

}  // namespace
}  // namespace clipmara
