/*
 * Decides from the two values of the situation whether Wayland is tried, and words the log line
 * about the outcome. tryWayland() needs no connection; report() is given the protocol or the
 * failure that came of it.
 */
#include "platform/clipboard/ClipboardChoice.h"

#include "platform/clipboard/ClipboardBackend.h"

namespace clipmara::ClipboardChoice {

namespace {

bool isSet(const std::optional<std::string>& value)
{
    return value && !value->empty();
}

bool forcedTo(const Situation& situation, ClipboardBackend backend)
{
    // An unknown or empty value parses to nothing, which equals neither backend, so it forces
    // neither.
    return situation.forced && ClipboardBackends::fromRawValue(*situation.forced) == backend;
}

// An unknown forcing value is named in the line and otherwise ignored.
std::string ignoredForcing(const Situation& situation)
{
    if (!isSet(situation.forced) || ClipboardBackends::fromRawValue(*situation.forced))
        return {};
    return "; CLIPMARA_CLIPBOARD=" + *situation.forced + " ignored (use wayland or x11)";
}

}  // namespace

bool tryWayland(const Situation& situation)
{
    // Checked first, so forcing X11 wins even when a Wayland display is set.
    if (forcedTo(situation, ClipboardBackend::x11))
        return false;
    return forcedTo(situation, ClipboardBackend::wayland) || isSet(situation.waylandDisplay);
}

std::string report(const Situation& situation, std::optional<std::string_view> protocol, std::string_view failure)
{
    std::string line = "clipboard: ";
    if (protocol) {
        line += "Wayland data-control (" + std::string(*protocol) + ")";
        if (forcedTo(situation, ClipboardBackend::wayland))
            line += ", forced by CLIPMARA_CLIPBOARD";
        return line + ignoredForcing(situation);
    }
    line += "X11";
    // At most one reason is given, the first that holds. With "foo" as forcing value, no failure
    // and no Wayland display, the line reads "clipboard: X11 (not a Wayland session);
    // CLIPMARA_CLIPBOARD=foo ignored (use wayland or x11)".
    if (forcedTo(situation, ClipboardBackend::x11))
        line += ", forced by CLIPMARA_CLIPBOARD";
    else if (!failure.empty())
        line += " (" + std::string(failure) + ")";
    else if (!isSet(situation.waylandDisplay))
        line += " (not a Wayland session)";
    return line + ignoredForcing(situation);
}

}  // namespace clipmara::ClipboardChoice
