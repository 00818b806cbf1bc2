#include "platform/linux/PasteKeys.h"

#include <gtest/gtest.h>

using namespace clipmara;

TEST(PasteKeysTest, TerminalsGetCtrlShiftVWhateverTheCaseOrWhichNameMatches)
{
    const struct {
        const char* instance;
        const char* className;
        PasteKeys::Chord chord;
    } cases[] = {
        {"xterm", "XTerm", PasteKeys::Chord::ctrlShiftV},
        {"urxvt", "URxvt", PasteKeys::Chord::ctrlShiftV},
        {"kitty", "kitty", PasteKeys::Chord::ctrlShiftV},
        {"Alacritty", "Alacritty", PasteKeys::Chord::ctrlShiftV},
        {"gnome-terminal-server", "Gnome-terminal", PasteKeys::Chord::ctrlShiftV},
        {"konsole", "konsole", PasteKeys::Chord::ctrlShiftV},
        {"st-256color", "st-256color", PasteKeys::Chord::ctrlShiftV},
        {"", "org.wezfurlong.wezterm", PasteKeys::Chord::ctrlShiftV},
        // Editors and browsers, and names that only contain a terminal's name.
        {"gedit", "Gedit", PasteKeys::Chord::ctrlV},
        {"Navigator", "firefox", PasteKeys::Chord::ctrlV},
        {"clipmara-test-type", "clipmara-test-type", PasteKeys::Chord::ctrlV},
        {"xterminal-notes", "stats", PasteKeys::Chord::ctrlV},
        {"", "", PasteKeys::Chord::ctrlV},
    };
    for (const auto& row : cases)
        EXPECT_EQ(PasteKeys::forWindowClass(row.instance, row.className), row.chord)
            << row.instance << " / " << row.className;
}

TEST(PasteKeysTest, WaylandAppIdsOfTerminalsGetCtrlShiftV)
{
    const struct {
        const char* appId;
        PasteKeys::Chord chord;
    } cases[] = {
        {"foot", PasteKeys::Chord::ctrlShiftV},
        {"org.gnome.Terminal", PasteKeys::Chord::ctrlShiftV},
        {"org.gnome.Console", PasteKeys::Chord::ctrlShiftV},
        {"org.kde.konsole", PasteKeys::Chord::ctrlShiftV},
        {"Alacritty", PasteKeys::Chord::ctrlShiftV},
        {"org.gnome.TextEditor", PasteKeys::Chord::ctrlV},
        {"firefox", PasteKeys::Chord::ctrlV},
        {"", PasteKeys::Chord::ctrlV},
    };
    for (const auto& row : cases)
        EXPECT_EQ(PasteKeys::forAppId(row.appId), row.chord) << row.appId;
}
