#pragma once

#include <functional>

namespace clipmara {

// What the menu's action rows do beyond the view model and the language manager.
struct MenuCommands {
    std::function<void()> toggleHistory;
    std::function<void()> showHelp;
    std::function<void()> showAbout;
    std::function<void()> quit;
};

}  // namespace clipmara
