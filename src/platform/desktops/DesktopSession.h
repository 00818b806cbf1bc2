#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// Which desktop Clipmara runs on, as far as the ways to place a panel and bind keys differ.
struct DesktopSession {
    enum class Family { other, kde, gnome, sway, hyprland };

    bool wayland = false;
    Family family = Family::other;

    using Environment = std::function<std::optional<std::string>(std::string_view)>;
    // From XDG_CURRENT_DESKTOP (a colon-separated list, any case), the compositors' own variables
    // (SWAYSOCK, HYPRLAND_INSTANCE_SIGNATURE) and WAYLAND_DISPLAY.
    static DesktopSession from(const Environment& environment);
    static DesktopSession current();
};

}  // namespace clipmara
