#include "platform/desktops/DesktopSession.h"
#include "platform/desktops/gnome/GnomeCustomShortcut.h"
#include "platform/desktops/wlroots/ConfigurationShortcut.h"
#include "platform/desktops/wlroots/HyprlandPointer.h"

#include "history/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace clipmara;

namespace {

// Reads the portable key names, so the sequences in these tests do not depend on the locale.
QKeySequence keys(const char* text)
{
    return QKeySequence::fromString(QString::fromLatin1(text), QKeySequence::PortableText);
}

TEST(DesktopSession, TheDesktopIsToldByItsVariables)
{
    using F = DesktopSession::Family;
    // An empty WAYLAND_DISPLAY counts as unset. XDG_CURRENT_DESKTOP is a colon-separated list
    // whose entries are compared whole and without regard to case: "ubuntu:GNOME" is gnome,
    // "KDEx:XFCE" is other. SWAYSOCK or HYPRLAND_INSTANCE_SIGNATURE settles the family without
    // that list.
    const struct {
        std::map<std::string, std::string> environment;
        bool wayland;
        F family;
    } cases[] = {
        {{}, false, F::other},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_CURRENT_DESKTOP", "KDE"}}, true, F::kde},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}}, true, F::gnome},
        {{{"XDG_CURRENT_DESKTOP", "gnome"}}, false, F::gnome},
        {{{"WAYLAND_DISPLAY", "wayland-1"}, {"SWAYSOCK", "/run/user/1000/sway-ipc.sock"}}, true, F::sway},
        {{{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_CURRENT_DESKTOP", "sway"}}, true, F::sway},
        {{{"WAYLAND_DISPLAY", "wayland-1"}, {"HYPRLAND_INSTANCE_SIGNATURE", "abc"}}, true, F::hyprland},
        {{{"WAYLAND_DISPLAY", ""}, {"XDG_CURRENT_DESKTOP", "GNOME-Flashback:GNOME"}}, false, F::gnome},
        {{{"XDG_CURRENT_DESKTOP", "KDEx:XFCE"}}, false, F::other},
    };
    for (const auto& c : cases) {
        const DesktopSession session = DesktopSession::from([&](std::string_view name) -> std::optional<std::string> {
            const auto found = c.environment.find(std::string(name));
            return found == c.environment.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
        EXPECT_EQ(session.wayland, c.wayland);
        EXPECT_EQ(session.family, c.family) << (c.environment.empty() ? "(none)" : c.environment.begin()->second);
    }
}

TEST(ConfigurationShortcut, TheLineEachCompositorReads)
{
    EXPECT_EQ(
        ConfigurationShortcut::sway(keys("Ctrl+Alt+V"), "clipmara"), "bindsym Ctrl+Alt+v exec clipmara --history");
    EXPECT_EQ(ConfigurationShortcut::sway(keys("Meta+Shift+F2"), "/opt/c/clipmara"),
        "bindsym Shift+Mod4+F2 exec /opt/c/clipmara --history");
    EXPECT_EQ(ConfigurationShortcut::hyprland(keys("Ctrl+Alt+V"), "clipmara"),
        "bind = CTRL ALT, V, exec, clipmara --history");
    EXPECT_EQ(ConfigurationShortcut::sway(QKeySequence(), "clipmara"), "");
}

TEST(GnomeCustomShortcut, KeysListsAndCommandsInGnomesNotation)
{
    EXPECT_EQ(GnomeCustomShortcut::accelerator(keys("Ctrl+Alt+V")), "<Control><Alt>v");
    EXPECT_EQ(GnomeCustomShortcut::accelerator(keys("Meta+Shift+F2")), "<Shift><Super>F2");
    EXPECT_EQ(GnomeCustomShortcut::accelerator(QKeySequence()), "");

    // What gsettings is handed is one quoted string whatever the text holds.
    EXPECT_EQ(GnomeCustomShortcut::variantString("it's a \\ test"), "'it\\'s a \\\\ test'");
    EXPECT_EQ(GnomeCustomShortcut::command("/home/o'neil/bin/clipmara", {"--history"}),
        "'/home/o'\\''neil/bin/clipmara' '--history'");

    const struct {
        const char* value;
        std::optional<QStringList> paths;
    } lists[] = {
        {"@as []", QStringList{}},
        {"['/a/custom0/']", QStringList{"/a/custom0/"}},
        {"['/a/custom0/', '/a/clipmara/']", QStringList{"/a/custom0/", "/a/clipmara/"}},
        {"[]", QStringList{}},
        {"nonsense", std::nullopt},
        {"[/unquoted/]", std::nullopt},
    };
    for (const auto& c : lists)
        EXPECT_EQ(GnomeCustomShortcut::parseList(QString::fromLatin1(c.value)), c.paths) << c.value;
}

TEST(GnomeCustomShortcut, OnlyCommandsOfOursAreUpdated)
{
    const struct {
        const char* line;
        bool ours;
    } cases[] = {
        {"'/usr/bin/clipmara' '--history'", true},
        {"'/home/o'\\''neil/bin/clipmara' '--history'", true},
        {"'/gone/clipmara' '--history'", true},
        {"clipmara --history", false},  // typed by the user
        {"'/usr/bin/clipmara' '--history' '--verbose'", false},
        {"'/usr/bin/clipmara' '--menu'", false},
        {"'/usr/bin/clipmara", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GnomeCustomShortcut::isOurCommand(QString::fromUtf8(c.line)), c.ours) << c.line;
    EXPECT_TRUE(GnomeCustomShortcut::isOurCommand(GnomeCustomShortcut::command("/opt/it's/clipmara", {"--history"})));
}

TEST(HyprlandPointer, ReadsTheCompositorsAnswerAndNothingElse)
{
    // Exactly two numbers with a comma between them. Fractions, a minus sign and a closing newline
    // pass; a third field spoils the whole answer.
    const struct {
        const char* answer;
        std::optional<ScreenPoint> point;
    } cases[] = {
        {"640, 400", ScreenPoint{640, 400}},
        {"12.5, 7\n", ScreenPoint{12.5, 7}},
        {"-3, 20", ScreenPoint{-3, 20}},
        {"", std::nullopt},
        {"unknown request", std::nullopt},
        {"1, 2, 3", std::nullopt},
        {"x, 2", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HyprlandPointer::parse(c.answer), c.point) << c.answer;

    // The signature names a folder and nothing beyond it.
    clipmara::testing::TemporaryDirectory runtime;
    EXPECT_EQ(HyprlandPointer::socketFor("../../etc", runtime.path), std::nullopt);
    EXPECT_EQ(HyprlandPointer::socketFor("", runtime.path), std::nullopt);
    EXPECT_EQ(HyprlandPointer::socketFor("nothing-here", runtime.path), std::nullopt);
}

TEST(HyprlandPointer, AsksTheControlSocketAndGivesUpOnSilence)
{
    clipmara::testing::TemporaryDirectory runtime;
    const auto folder = runtime.path / "hypr" / "sig";
    std::filesystem::create_directories(folder);
    const auto path = folder / ".socket.sock";
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; the address was zeroed, so the path stays
    // terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The socket listens before the thread starts, so a connection made ahead of the first accept
    // waits in the queue instead of being refused.
    ASSERT_EQ(::listen(listening, 4), 0);
    ASSERT_EQ(HyprlandPointer::socketFor("sig", runtime.path), path);

    std::thread compositor([listening] {
        // One pass for each connection: the first is answered, the second, with the null pointer,
        // is met with silence. The casts give both elements the same type, which the list needs.
        for (const char* answer : {static_cast<const char*>("100, 50"), static_cast<const char*>(nullptr)}) {
            const int peer = ::accept(listening, nullptr, nullptr);
            char question[32] = {};
            // One byte less than the buffer leaves a zero at the end, so the question can be
            // compared as text.
            const ssize_t got = ::recv(peer, question, sizeof question - 1, 0);
            if (answer && got > 0 && std::string_view(question) == "cursorpos")
                ::send(peer, answer, std::strlen(answer), MSG_NOSIGNAL);
            // The silent one answers nothing and keeps the connection open until asked to stop.
            if (!answer)
                ::recv(peer, question, sizeof question, 0);
            ::close(peer);
        }
    });
    const HyprlandPointer pointer(path);
    const std::optional<ScreenPoint> first = pointer.location();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->x, 100);  // y is flipped to grow upwards, as everywhere
    // Opens a second connection, the silent one, and has to come back without a position by
    // itself.
    EXPECT_EQ(pointer.location(), std::nullopt);
    // The thread's last recv ends when the client closes its side, so the test would hang here if
    // location() gave up but left the connection open.
    compositor.join();
    ::close(listening);
}

}  // namespace
