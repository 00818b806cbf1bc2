#include "platform/desktops/WaylandPasteTarget.h"
#include "platform/desktops/kde/KWinFocus.h"
#include "platform/desktops/portal/RemoteDesktopKeyboard.h"
#include "platform/desktops/wlroots/SwayFocus.h"
#include "platform/desktops/wlroots/SwayTree.h"

#include "base/Log.h"
#include "history/TemporaryDirectory.h"

#include <QFile>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace clipmara;

namespace {

QByteArray swayTree()
{
    QFile file(QStringLiteral(CLIPMARA_FIXTURES "/sway/get_tree.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(SwayTree, TheFocusedViewAndTheOneBeforeOursInFocusOrder)
{
    const QByteArray tree = swayTree();
    EXPECT_EQ(SwayTree::focused(tree), (FocusedWindow{"12", 555, "Clipmara"}));
    // The workspace's focus list puts the text editor before the terminal; the scratchpad's window
    // and other workspaces come later.
    EXPECT_EQ(SwayTree::lastFocusedOther(tree, 555), (FocusedWindow{"10", 101, "org.gnome.TextEditor"}));
    EXPECT_EQ(SwayTree::lastFocusedOther(tree, 101), (FocusedWindow{"12", 555, "Clipmara"}));

    // An empty workspace focused: the focused node is no view; broken answers say nothing.
    for (const char* broken : {R"({"id": 1, "focused": true, "nodes": []})", "", "[1, 2]", "{\"nodes\": 7}"}) {
        EXPECT_EQ(SwayTree::focused(broken), std::nullopt) << broken;
        EXPECT_EQ(SwayTree::lastFocusedOther(broken, 555), std::nullopt) << broken;
    }
}

TEST(SwayFocus, AsksGetTreeInSwaysFramingAndReadsAnAnswerThatComesInPieces)
{
    const QByteArray framed = SwayFocus::message(4, "{}");
    ASSERT_EQ(framed.size(), 16);
    EXPECT_TRUE(framed.startsWith("i3-ipc"));
    EXPECT_EQ(SwayFocus::answer(framed, 4), QByteArray("{}"));
    EXPECT_EQ(SwayFocus::answer(framed, 0), std::nullopt);  // the answer to another question
    EXPECT_EQ(SwayFocus::answer(framed.left(15), 4), std::nullopt);  // not all there yet
    EXPECT_EQ(SwayFocus::answer("i3-ip", 4), std::nullopt);

    clipmara::testing::TemporaryDirectory runtime;
    const auto path = runtime.path / "sway-ipc.sock";
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listening, 4), 0);
    const QByteArray answer = SwayFocus::message(4, swayTree());
    // Three questions answered (connect, then two), then one left unanswered.
    std::thread sway([listening, answer] {
        for (int round = 0; round < 4; ++round) {
            const int peer = ::accept(listening, nullptr, nullptr);
            char question[64] = {};
            const ssize_t got = ::recv(peer, question, sizeof question, 0);
            if (round < 3 && got == 14 && std::memcmp(question, "i3-ipc", 6) == 0) {
                const qsizetype half = answer.size() / 2;
                ::send(peer, answer.constData(), static_cast<std::size_t>(half), MSG_NOSIGNAL);
                ::send(peer, answer.constData() + half, static_cast<std::size_t>(answer.size() - half), MSG_NOSIGNAL);
            }
            if (round == 3)
                ::recv(peer, question, sizeof question, 0);
            ::close(peer);
        }
    });
    const auto focus = SwayFocus::connect(QString::fromStdString(path.string()));
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->focused(), (FocusedWindow{"12", 555, "Clipmara"}));
    EXPECT_EQ(focus->userWindow(555), (FocusedWindow{"10", 101, "org.gnome.TextEditor"}));
    EXPECT_EQ(focus->focused(), std::nullopt);  // silence: nothing known
    sway.join();
    ::close(listening);
    EXPECT_EQ(SwayFocus::connect(QString::fromStdString((runtime.path / "none").string())), nullptr);
}

TEST(KWinFocus, ReadsTheWindowsTheScriptDescribes)
{
    EXPECT_EQ(KWinFocus::described(R"({"id":"{6f0c}","pid":101,"appId":"org.kde.konsole"})"),
        (FocusedWindow{"{6f0c}", 101, "org.kde.konsole"}));
    EXPECT_EQ(KWinFocus::described(R"({"id":"{6f0c}"})"), (FocusedWindow{"{6f0c}", 0, ""}));
    for (const char* nothing : {"", "null", R"({"pid":101})", R"({"id":""})", "[]"})
        EXPECT_EQ(KWinFocus::described(nothing), std::nullopt) << nothing;
}

TEST(RemoteDesktopKeyboard, AsksForTheKeyboardAloneKeptUntilRevokedWithTheLastToken)
{
    const QVariantMap first = RemoteDesktopKeyboard::deviceOptions(QStringLiteral("t1"), QString());
    EXPECT_EQ(first.value(QStringLiteral("types")).toUInt(), 1u);
    EXPECT_EQ(first.value(QStringLiteral("persist_mode")).toUInt(), 2u);
    EXPECT_EQ(first.value(QStringLiteral("handle_token")).toString(), QStringLiteral("t1"));
    EXPECT_FALSE(first.contains(QStringLiteral("restore_token")));
    const QVariantMap later = RemoteDesktopKeyboard::deviceOptions(QStringLiteral("t2"), QStringLiteral("abc"));
    EXPECT_EQ(later.value(QStringLiteral("restore_token")).toString(), QStringLiteral("abc"));
}

// The compositor's focus as the test sets it.
class ScriptedFocus final : public WindowFocus {
public:
    std::optional<FocusedWindow> now;
    std::optional<FocusedWindow> user;
    int asked = 0;

    std::optional<FocusedWindow> focused() override
    {
        ++asked;
        return now;
    }
    std::optional<FocusedWindow> userWindow(std::int64_t) override { return user; }
    std::string name() const override { return "the test"; }
};

class RecordingKeyboard final : public PasteKeyboard {
public:
    bool ready = true;
    bool offered = true;
    std::vector<PasteKeys::Chord> typed;
    int released = 0;

    bool usable() const override { return offered; }
    void prepare(std::function<void(bool)> done) override { done(ready); }
    bool type(PasteKeys::Chord chord) override
    {
        typed.push_back(chord);
        return true;
    }
    void release() override { ++released; }
    std::string name() const override { return "the test's keyboard"; }
};

class WaylandPasteTargetTest : public ::testing::Test {
protected:
    WaylandPasteTargetTest()
    {
        auto ownFocus = std::make_unique<ScriptedFocus>();
        auto ownKeyboard = std::make_unique<RecordingKeyboard>();
        focus = ownFocus.get();
        keyboard = ownKeyboard.get();
        target = std::make_unique<WaylandPasteTarget>(std::move(ownFocus), std::move(ownKeyboard));
        previous = Log::redirect([this](Log::Level, Log::Area, std::string_view line) { said += line; });
    }

public:
    ~WaylandPasteTargetTest() override { Log::redirect(previous); }

protected:
    bool settled()
    {
        return QTest::qWaitFor([this] { return !target->busy(); }, WaylandPasteTarget::focusBoundMilliseconds + 2000);
    }

    const FocusedWindow editor{"10", 101, "org.gnome.TextEditor"};
    const FocusedWindow history{"12", ::getpid(), "Clipmara"};
    ScriptedFocus* focus = nullptr;
    RecordingKeyboard* keyboard = nullptr;
    std::unique_ptr<WaylandPasteTarget> target;
    Log::Sink previous;
    std::string said;
};

TEST_F(WaylandPasteTargetTest, TypesOnceTheNotedWindowHasTheFocusAgainWithTheTerminalsChord)
{
    for (const FocusedWindow& window : {editor, FocusedWindow{"11", 102, "foot"}}) {
        keyboard->typed.clear();
        focus->user = window;
        target->remember();
        focus->now = history;  // our window still has it when paste() is called
        ASSERT_TRUE(target->paste());
        EXPECT_FALSE(target->paste());  // one at a time
        QTest::qWait(100);
        EXPECT_TRUE(keyboard->typed.empty());
        focus->now = window;
        ASSERT_TRUE(settled());
        const PasteKeys::Chord expected =
            window.appId == "foot" ? PasteKeys::Chord::ctrlShiftV : PasteKeys::Chord::ctrlV;
        EXPECT_EQ(keyboard->typed, std::vector<PasteKeys::Chord>{expected}) << window.appId;
    }
    EXPECT_EQ(said, "");
}

TEST_F(WaylandPasteTargetTest, NothingIsTypedIntoAnotherWindowNorWhileOursIsActive)
{
    focus->user = editor;
    target->remember();
    // Another window appeared and took the focus while the history was open.
    focus->now = FocusedWindow{"20", 201, "org.gnome.Calculator"};
    ASSERT_TRUE(target->paste());
    ASSERT_TRUE(settled());
    EXPECT_TRUE(keyboard->typed.empty());
    EXPECT_NE(said.find("copied, not pasted"), std::string::npos) << said;
    EXPECT_GE(keyboard->released, 1);

    // A window of ours active: the compositor's word is not enough.
    QWidget own;
    own.show();
    own.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&own));
    focus->now = editor;
    ASSERT_TRUE(target->paste());
    QTest::qWait(150);
    EXPECT_TRUE(keyboard->typed.empty());
    own.hide();
    ASSERT_TRUE(settled());
    EXPECT_EQ(keyboard->typed.size(), 1u);
}

TEST_F(WaylandPasteTargetTest, RefusesWithoutAWindowOfAnotherProgramOrAKeyboardThatTakesKeys)
{
    EXPECT_FALSE(target->paste());  // nothing noted
    focus->user = history;
    target->remember();
    EXPECT_FALSE(target->paste());  // only our own window known
    focus->user = std::nullopt;
    target->remember();
    EXPECT_FALSE(target->paste());

    focus->user = editor;
    target->remember();
    keyboard->ready = false;  // the user declined the portal's question
    focus->now = editor;
    EXPECT_FALSE(target->paste());
    EXPECT_FALSE(target->busy());
    EXPECT_TRUE(keyboard->typed.empty());
    EXPECT_NE(said.find("cannot type here"), std::string::npos) << said;

    keyboard->offered = false;
    EXPECT_FALSE(target->canPaste());
    EXPECT_FALSE(target->paste());
}

}  // namespace
