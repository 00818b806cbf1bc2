#pragma once

#include "platform/desktops/DesktopSession.h"
#include "ports/GlobalShortcut.h"

#include <QKeySequence>
#include <QObject>

#include <memory>

namespace clipmara {

class KGlobalAccelShortcut;
class Preferences;
class PortalShortcut;
class X11HotKey;

// The desktop-wide key combination that opens the history window: `historyShortcut` in the
// preferences ("Ctrl+Alt+V" when absent; empty turns it off). Bound the way the desktop wants:
// KDE's global shortcut service where it runs (X11 and Wayland); on X11 a key grab; on Wayland the
// desktop portal where it offers global shortcuts, a custom shortcut in GNOME's keyboard settings
// where it does not, and for compositors that bind keys only in their configuration, the line to
// add there. The keys count as working only once the desktop confirmed the binding (or the X11 grab
// succeeded on X11); on Wayland the X11 grab is kept for X11 windows. What is missing is said once on
// the error stream, and the menu shows it.
class HistoryShortcut final : public QObject, public GlobalShortcut {
    Q_OBJECT
public:
    HistoryShortcut(const Preferences& preferences, const DesktopSession& session, QObject* parent = nullptr);
    ~HistoryShortcut() override;

    // The combination as the desktop writes it ("Ctrl+Alt+V"); empty when turned off.
    QString keys() const { return shown; }
    // Whether pressing the combination reaches Clipmara whatever window has the focus.
    bool isAvailable() const { return available; }
    // Where it does not: what the user can do (a line for the compositor's configuration); else empty.
    QString advice() const { return hint; }

    State state() const override { return {shown.toStdString(), available, hint.toStdString(), known}; }
    void setHandlers(std::function<void()> onActivated, std::function<void()> onChanged) override;

signals:
    void activated();
    // The desktop answered later (the portal): keys, availability or advice changed.
    void changed();

private:
    bool takeX11Grab(const QString& configured, bool wayland);
    void bindOnWayland(const DesktopSession& session);
    // Where the desktop binds keys only in its own settings: GNOME's custom shortcuts, or the line to add.
    void bindByDesktop(DesktopSession::Family family);

    QKeySequence sequence;
    QString shown;
    QString hint;
    bool available = false;
    bool known = true;
    std::unique_ptr<KGlobalAccelShortcut> kde;
    std::unique_ptr<X11HotKey> grab;
    std::unique_ptr<PortalShortcut> portal;
};

}  // namespace clipmara
