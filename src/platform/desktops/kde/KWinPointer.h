#pragma once

#include "ports/Pointer.h"

#include <QString>

#include <memory>

namespace clipmara {

// The pointer as KWin knows it, on a Plasma Wayland session where Xwayland only knows where the
// pointer last crossed an X11 window. KWin tells no client where the pointer is, but runs scripts
// it is handed over its scripting interface: each question loads a two-line script that reports
// workspace.cursorPos back over the session bus, runs it and unloads it. The report arrives on a
// connection of our own served by a thread of its own, so the asking thread simply waits (briefly)
// and no event loop runs inside another. Reports from anyone but KWin are ignored.
class KWinPointer final : public Pointer {
public:
    // Null when KWin's scripting interface is not on the session bus, or the script cannot be written.
    static std::unique_ptr<KWinPointer> connect(const QString& scriptFolder);
    ~KWinPointer() override;

    // Empty when KWin does not answer within a bound short enough not to be noticed.
    std::optional<ScreenPoint> location() const override;

    class Receiver;

private:
    KWinPointer() = default;

    std::unique_ptr<Receiver> receiver;
    QString scriptFile;
    QString pluginName;
};

}  // namespace clipmara
