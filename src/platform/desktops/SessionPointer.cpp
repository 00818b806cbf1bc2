/*
 * Picks one pointer source for the session and labels it for the log. The choice runs from X11
 * through KWin to Hyprland and ends in a source that knows no position, so callers get a non-null
 * pointer in every case.
 */
#include "platform/desktops/SessionPointer.h"

#include "platform/desktops/kde/KWinPointer.h"
#include "platform/desktops/wlroots/HyprlandPointer.h"
#include "platform/qt/QtPointer.h"

#include <QStandardPaths>

#include <cstdlib>

namespace clipmara {

namespace {

class UnknownPointer final : public Pointer {
public:
    std::optional<ScreenPoint> location() const override { return std::nullopt; }
};

}  // namespace

SessionPointer SessionPointer::choose(const DesktopSession& session)
{
    if (!session.wayland)
        return {std::make_unique<QtPointer>(), "X11"};
    // Where KWin's script is written and Hyprland's socket lives; asked only here, where it is needed.
    const std::string runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
    // Tried whatever the session's family says; a null result moves on to the next source.
    if (auto kwin = KWinPointer::connect(QString::fromStdString(runtimeFolder)))
        return {std::move(kwin), "KWin"};
    if (session.family == DesktopSession::Family::hyprland) {
        const char* signature = std::getenv("HYPRLAND_INSTANCE_SIGNATURE");
        // The family can come from the desktop list alone, so the signature may be unset; null
        // becomes empty text here.
        if (const auto socket = HyprlandPointer::socketFor(signature ? signature : "", runtimeFolder))
            return {std::make_unique<HyprlandPointer>(*socket), "Hyprland"};
    }
    return {std::make_unique<UnknownPointer>(), ""};
}

}  // namespace clipmara
