#include "platform/linux/PasteKeys.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace clipmara::PasteKeys {

namespace {

// WM_CLASS names and Wayland app ids of terminal emulators, compared without regard to case.
constexpr std::array<std::string_view, 27> terminalClasses{
    "xterm",
    "uxterm",
    "urxvt",
    "rxvt",
    "kitty",
    "alacritty",
    "foot",
    "footclient",
    "gnome-terminal-server",
    "gnome-terminal",
    "konsole",
    "xfce4-terminal",
    "tilix",
    "terminator",
    "st-256color",
    "st",
    "org.wezfurlong.wezterm",
    "wezterm",
    "lxterminal",
    "mate-terminal",
    "qterminal",
    "kgx",
    "org.gnome.terminal",
    "org.gnome.console",
    "org.kde.konsole",
    "com.gexperts.tilix",
    "org.codeberg.dnkl.foot",
};

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool isTerminal(std::string_view name)
{
    return std::any_of(terminalClasses.begin(), terminalClasses.end(),
        [name](std::string_view known) { return sameIgnoringCase(known, name); });
}

}  // namespace

Chord forWindowClass(std::string_view instance, std::string_view className)
{
    return isTerminal(instance) || isTerminal(className) ? Chord::ctrlShiftV : Chord::ctrlV;
}

Chord forAppId(std::string_view appId)
{
    return forWindowClass(appId, appId);
}

}  // namespace clipmara::PasteKeys
