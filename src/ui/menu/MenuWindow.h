#pragma once

#include "app/MenuModel.h"

#include <QElapsedTimer>
#include <QFrame>

#include <functional>

namespace clipmara {

class MenuView;

// The window that drops down from the tray icon: a frameless tool window holding the menu view.
// It closes when Clipmara loses the focus to another program, when Escape is pressed and before an
// action row runs its command; its own alerts keep it open.
class MenuWindow final : public QFrame {
    Q_OBJECT
public:
    explicit MenuWindow(MenuModel& model, QWidget* parent = nullptr);

    // Opens beside the icon (desktop coordinates; an empty rectangle means: at the pointer), inside
    // `area` (by default the icon's screen's available area), or closes when open.
    void toggle(const QRect& icon, const QRect& area = {});
    // Shown, raised and (unless `activate` is false) given the keyboard.
    void popUp(const QRect& icon, bool activate = true, const QRect& area = {});
    // Called with the window's place each time it opens, for a desktop that places windows itself.
    void setOnPlaced(std::function<void(QPoint)> placed) { onPlaced = std::move(placed); }
    // Opens at the anchor in place of a tray menu, where no tray holds the icon: with a line saying
    // so, and it stays until Escape, a command or a click on its rows closes it (losing the focus
    // does not).
    void popUpWithoutTray(const QRect& anchor, bool activate = true);

    MenuView& view() { return *content; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void closeUnlessOursIsActive();

    MenuView* content;
    std::function<void(QPoint)> onPlaced;
    bool withoutTray = false;
    // A click on the tray icon first takes the focus away, which closes the window; that same click
    // must not open it again.
    QElapsedTimer sinceFocusClose;
};

}  // namespace clipmara
