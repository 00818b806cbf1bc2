#include "platform/clipboard/ClipboardChoice.h"

namespace clipmara::ClipboardChoice {

namespace {

bool isSet(const std::optional<std::string>& value)
{
    return value && !value->empty();
}

bool forcedTo(const Situation& situation, std::string_view kind)
{
    return situation.forced && *situation.forced == kind;
}

// An unknown forcing value is named in the line and otherwise ignored.
std::string ignoredForcing(const Situation& situation)
{
    if (!isSet(situation.forced) || forcedTo(situation, "wayland") || forcedTo(situation, "x11"))
        return {};
    return "; CLIPMARA_CLIPBOARD=" + *situation.forced + " ignored (use wayland or x11)";
}

}  // namespace

bool tryWayland(const Situation& situation)
{
    if (forcedTo(situation, "x11"))
        return false;
    return forcedTo(situation, "wayland") || isSet(situation.waylandDisplay);
}

std::string report(const Situation& situation, std::optional<std::string_view> protocol, std::string_view failure)
{
    std::string line = "clipmara: clipboard: ";
    if (protocol) {
        line += "Wayland data-control (" + std::string(*protocol) + ")";
        if (forcedTo(situation, "wayland"))
            line += ", forced by CLIPMARA_CLIPBOARD";
        return line + ignoredForcing(situation);
    }
    line += "X11";
    if (forcedTo(situation, "x11"))
        line += ", forced by CLIPMARA_CLIPBOARD";
    else if (!failure.empty())
        line += " (" + std::string(failure) + ")";
    else if (!isSet(situation.waylandDisplay))
        line += " (not a Wayland session)";
    return line + ignoredForcing(situation);
}

}  // namespace clipmara::ClipboardChoice
