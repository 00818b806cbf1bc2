#include "platform/desktops/DesktopSession.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace clipmara {

namespace {

bool present(const DesktopSession::Environment& environment, std::string_view name)
{
    const std::optional<std::string> value = environment(name);
    return value && !value->empty();
}

bool names(std::string desktops, std::string_view wanted)
{
    std::transform(desktops.begin(), desktops.end(), desktops.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::size_t start = 0;
    while (start <= desktops.size()) {
        const std::size_t end = std::min(desktops.find(':', start), desktops.size());
        if (std::string_view(desktops).substr(start, end - start) == wanted)
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

DesktopSession DesktopSession::from(const Environment& environment)
{
    DesktopSession session;
    session.wayland = present(environment, "WAYLAND_DISPLAY");
    const std::string desktops = environment("XDG_CURRENT_DESKTOP").value_or(std::string());
    // The first match wins, so a desktop list naming KDE or GNOME outranks a SWAYSOCK that is also
    // set.
    if (names(desktops, "kde"))
        session.family = Family::kde;
    else if (names(desktops, "gnome"))
        session.family = Family::gnome;
    else if (present(environment, "HYPRLAND_INSTANCE_SIGNATURE") || names(desktops, "hyprland"))
        session.family = Family::hyprland;
    else if (present(environment, "SWAYSOCK") || names(desktops, "sway"))
        session.family = Family::sway;
    return session;
}

DesktopSession DesktopSession::current()
{
    return from([](std::string_view name) -> std::optional<std::string> {
        // A string_view need not end in a null, which getenv requires, hence the copy.
        const char* value = std::getenv(std::string(name).c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
}

}  // namespace clipmara
