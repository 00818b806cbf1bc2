#pragma once

#include "platform/desktops/WindowFocus.h"
#include "platform/linux/PasteKeyboard.h"
#include "ports/PasteTarget.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>
#include <optional>

namespace clipmara {

// Pastes on a Wayland session, where no client may activate another's window or type into it
// unasked: the window the user was in is noted as the compositor names it, and after our window
// has gone the compositor gives the focus back by itself. Only once that very window has the focus
// again (no window of ours active, none that appeared meanwhile), within two seconds, is the chord
// typed through the means the desktop offers: Ctrl+Shift+V for a terminal's app id, else Ctrl+V.
// Otherwise nothing is typed at all, and the log says why.
class WaylandPasteTarget final : public PasteTarget {
public:
    static constexpr int focusBoundMilliseconds = 2000;

    WaylandPasteTarget(std::unique_ptr<WindowFocus> focus, std::unique_ptr<PasteKeyboard> keyboard);
    ~WaylandPasteTarget() override;

    bool canPaste() const override;
    void remember() override;
    bool paste() override;

    // Whether a paste is waiting for the focus or being typed.
    bool busy() const { return pending.has_value(); }

private:
    void check();
    void finish(const std::string& failure);

    std::unique_ptr<WindowFocus> focus;
    std::unique_ptr<PasteKeyboard> keyboard;
    const std::int64_t ownPid;
    std::optional<FocusedWindow> remembered;
    std::optional<FocusedWindow> pending;
    PasteKeys::Chord chord = PasteKeys::Chord::ctrlV;
    QTimer poll;
    QElapsedTimer waited;
};

}  // namespace clipmara
