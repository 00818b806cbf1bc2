#pragma once

#include "ports/Pointer.h"

#include <QString>

#include <memory>

namespace clipmara {

class KWinScript;

// The pointer as KWin knows it, on a Plasma Wayland session where Xwayland only knows where the
// pointer last crossed an X11 window: each question runs a one-line script that reports
// workspace.cursorPos.
class KWinPointer final : public Pointer {
public:
    // Null when KWin's scripting interface is not on the session bus, or the script cannot be written.
    static std::unique_ptr<KWinPointer> connect(const QString& scriptFolder);
    ~KWinPointer() override;

    // Empty when KWin does not answer in time.
    std::optional<ScreenPoint> location() const override;

private:
    explicit KWinPointer(std::unique_ptr<KWinScript> script);

    std::unique_ptr<KWinScript> script;
};

}  // namespace clipmara
