#include "platform/desktops/DesktopSession.h"
#include "platform/desktops/HistoryShortcut.h"
#include "platform/x11/KeySymbols.h"
#include "platform/desktops/portal/PortalShortcut.h"

#include "LogCapture.h"
#include "ports/SettingKeys.h"
#include "fakes/MemoryPreferences.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace clipmara;
using clipmara::testing::LogCapture;

namespace {

TEST(KeySymbols, CombinationsBecomeKeysymsAndCoreModifiers)
{
    const struct {
        const char* keys;
        std::uint32_t keysym;
        std::uint16_t modifiers;
    } cases[] = {
        {"Ctrl+Alt+V", 'v', 0x04 | 0x08},
        {"Ctrl+Shift+1", '1', 0x04 | 0x01},
        {"Meta+F12", 0xffbe + 11, 0x40},
        {"Alt+Space", 0x20, 0x08},
        {"Ctrl+Insert", 0xff63, 0x04},
        {"Ctrl+/", '/', 0x04},
    };
    for (const auto& c : cases) {
        const auto key =
            KeySymbols::fromQt(QKeySequence::fromString(QString::fromLatin1(c.keys), QKeySequence::PortableText)[0]);
        ASSERT_TRUE(key) << c.keys;
        EXPECT_EQ(key->keysym, c.keysym) << c.keys;
        EXPECT_EQ(key->modifiers, c.modifiers) << c.keys;
    }
    // A bare key, or one with Shift only, would be taken from every program: refused.
    for (const char* refused : {"V", "Shift+V", "F5"})
        EXPECT_FALSE(
            KeySymbols::fromQt(QKeySequence::fromString(QString::fromLatin1(refused), QKeySequence::PortableText)[0]))
            << refused;
}

TEST(PortalShortcut, TriggersUseThePortalsNotation)
{
    EXPECT_EQ(PortalShortcut::trigger(QKeySequence(QStringLiteral("Ctrl+Alt+V"))), "CTRL+ALT+v");
    EXPECT_EQ(PortalShortcut::trigger(QKeySequence(QStringLiteral("Meta+Shift+F2"))), "SHIFT+LOGO+F2");
    EXPECT_EQ(PortalShortcut::trigger(QKeySequence()), "");
}

TEST(HistoryShortcut, SaysOnceWhatItCannotHaveAndIsOffWhenEmpty)
{
    // The widget tests run without X11: no grab is possible.
    MemoryPreferences preferences;
    LogCapture errors;
    {
        HistoryShortcut shortcut(preferences, DesktopSession{});
        EXPECT_EQ(shortcut.keys(), "Ctrl+Alt+V");
        EXPECT_FALSE(shortcut.isAvailable());
        EXPECT_EQ(shortcut.advice(), "");
    }
    EXPECT_EQ(errors.str(), "clipmara: no desktop-wide shortcut on this display; the history opens from the menu\n");

    LogCapture none;
    preferences.setString(SettingKeys::historyShortcut, "");
    HistoryShortcut off(preferences, DesktopSession{});
    EXPECT_EQ(off.keys(), "");
    EXPECT_EQ(none.str(), "");
}

TEST(HistoryShortcut, OnACompositorThatBindsKeysOnlyInItsConfigurationItSaysTheLine)
{
    MemoryPreferences preferences;
    const struct {
        DesktopSession::Family family;
        const char* line;
    } cases[] = {
        {DesktopSession::Family::sway, "add to sway's configuration: bindsym Ctrl+Alt+v exec "},
        {DesktopSession::Family::hyprland, "add to Hyprland's configuration: bind = CTRL ALT, V, exec, "},
        {DesktopSession::Family::other, "bind Ctrl+Alt+V to the command \""},
    };
    for (const auto& c : cases) {
        LogCapture errors;
        HistoryShortcut shortcut(preferences, DesktopSession{true, c.family});
        EXPECT_FALSE(shortcut.isAvailable());
        EXPECT_TRUE(shortcut.advice().startsWith(QString::fromUtf8(c.line))) << shortcut.advice().toStdString();
        EXPECT_TRUE(shortcut.advice().endsWith(QStringLiteral("--history")) ||
            shortcut.advice().endsWith(QStringLiteral("--history\" in the desktop's keyboard settings")))
            << shortcut.advice().toStdString();
        // Said once, with what it would take.
        const std::string& said = errors.str();
        EXPECT_NE(said.find("only while one of its X11 windows has the focus; to have it everywhere: " +
                      shortcut.advice().toStdString()),
            std::string::npos)
            << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    }
}

}  // namespace
