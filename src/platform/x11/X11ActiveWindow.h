#pragma once

#include "ports/ActiveWindow.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

namespace clipmara {

// The one watcher of the active window: on X11 the root window's _NET_ACTIVE_WINDOW changes
// (whatever application it belongs to); elsewhere, when one of our own windows takes the focus.
class X11ActiveWindow final : public QObject, public QAbstractNativeEventFilter, public ActiveWindow {
    Q_OBJECT
public:
    explicit X11ActiveWindow(QObject* parent = nullptr);
    ~X11ActiveWindow() override;
    X11ActiveWindow(const X11ActiveWindow&) = delete;
    X11ActiveWindow& operator=(const X11ActiveWindow&) = delete;

    ChangeNotifier& changes() override { return notifier; }
    // Whether the window manager tells the active window (X11 with EWMH).
    bool watching() const { return activeAtom != 0; }
    // The X11 window the window manager names active now; 0 for none or when not watching.
    std::uint32_t window() const { return activeWindow; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::uint32_t readActiveWindow() const;

    ChangeNotifier notifier;
    void* connection = nullptr;
    std::uint32_t root = 0;
    std::uint32_t activeAtom = 0;
    std::uint32_t activeWindow = 0;
};

}  // namespace clipmara
