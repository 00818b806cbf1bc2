#pragma once

#include <optional>
#include <string>
#include <string_view>

// Which clipboard to use, decided once at start: the Wayland one where the session is Wayland and
// the compositor offers data-control, else the X11 one. CLIPMARA_CLIPBOARD=wayland|x11 forces it.
namespace clipmara::ClipboardChoice {

struct Situation {
    std::optional<std::string> forced;  // CLIPMARA_CLIPBOARD
    std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
};

// Whether to try connecting to the Wayland compositor at all.
bool tryWayland(const Situation& situation);

// The log line (without its prefix) that says which clipboard was chosen and why. `protocol` is the
// data-control global in use when the Wayland clipboard was chosen; `failure` why it could not be.
std::string report(const Situation& situation, std::optional<std::string_view> protocol, std::string_view failure);

}  // namespace clipmara::ClipboardChoice
