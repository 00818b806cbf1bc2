#pragma once

#include <functional>
#include <string>

namespace clipmara {

// What the menu's action rows do beyond the view model and the language manager.
struct MenuCommands {
    std::function<void()> toggleHistory;
    std::function<void()> showHelp;
    std::function<void()> showAbout;
    std::function<void()> quit;
    // The desktop-wide keys that open the history, shown beside its row (none when empty), and
    // whether they work.
    std::string historyShortcut;
    bool historyShortcutAvailable = true;
    // Where they do not work everywhere: what the user can do about it (a line for the
    // compositor's configuration); empty otherwise.
    std::string historyShortcutAdvice;
    // Whether Clipmara can tell if they work (it cannot where the compositor's configuration binds them).
    bool historyShortcutKnown = true;
    // The file the preferences are kept in, named where the menu points to a setting kept there.
    std::string settingsFile;
};

}  // namespace clipmara
