#pragma once

#include <QObject>
#include <QSystemTrayIcon>

#include <functional>

class QMenu;

namespace clipmara {

class ClipmaraViewModel;

// The tray icon: the current mode's glyph in its colour, changing at once with the mode; its
// context menu switches the mode and quits.
class TrayIcon final : public QObject {
    Q_OBJECT
public:
    TrayIcon(ClipmaraViewModel& viewModel, std::function<void()> quit, QObject* parent = nullptr);
    ~TrayIcon() override;

    QSystemTrayIcon& icon() { return tray; }

private:
    void render();

    ClipmaraViewModel& viewModel;
    QSystemTrayIcon tray;
    QMenu* menu;
    std::size_t subscription;
};

}  // namespace clipmara
