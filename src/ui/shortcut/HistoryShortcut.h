#pragma once

#include <QKeySequence>
#include <QObject>

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace clipmara {

class Preferences;
class PortalShortcut;
class X11HotKey;

// The desktop-wide key combination that opens the history window: `historyShortcut` in the
// preferences ("Ctrl+Alt+V" when absent; empty turns it off), taken with an X11 key grab, or on
// Wayland through the desktop portal where it offers global shortcuts. What
// cannot be had (another program holds the keys, or the text names no usable keys) is said once
// on the error stream, and the menu shows it.
class HistoryShortcut final : public QObject {
    Q_OBJECT
public:

    explicit HistoryShortcut(const Preferences& preferences, QObject* parent = nullptr);
    ~HistoryShortcut() override;

    // The combination as the desktop writes it ("Ctrl+Alt+V"); empty when turned off.
    QString keys() const;
    // Whether pressing the combination reaches Clipmara.
    bool isAvailable() const { return available; }

signals:
    void activated();

private:
    QKeySequence sequence;
    QString shown;
    bool available = false;
    std::unique_ptr<X11HotKey> grab;
    std::unique_ptr<PortalShortcut> portal;
};

}  // namespace clipmara
