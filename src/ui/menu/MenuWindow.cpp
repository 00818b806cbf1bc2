#include "ui/menu/MenuWindow.h"

#include "ui/menu/MenuPlacement.h"
#include "ui/menu/MenuView.h"
#include "ui/common/SemanticColors.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace clipmara {

MenuWindow::MenuWindow(MenuModel& model, QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      content(new MenuView(model))
{
    setObjectName(QStringLiteral("ClipmaraMenu"));
    setWindowTitle(QStringLiteral("Clipmara"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content);
    content->setBeforeCommand([this] { hide(); });
}

void MenuWindow::toggle(const QRect& icon, const QRect& area)
{
    withoutTray = false;
    content->setNoTrayNote(false);
    if (isVisible())
        hide();
    else if (!sinceFocusClose.isValid() || sinceFocusClose.elapsed() > 300)
        popUp(icon, true, area);
}

void MenuWindow::popUp(const QRect& icon, bool activate, const QRect& area)
{
    const QRect anchor = icon.isValid() && !icon.isEmpty() ? icon : QRect(QCursor::pos(), QSize(1, 1));
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    content->render();
    adjustSize();
    const QRect inside = area.isValid() ? area : screen ? screen->availableGeometry() : QRect(QPoint(0, 0), sizeHint());
    move(MenuPlacement::topLeft(anchor, sizeHint(), inside));
    // Shown unasked (at start, for lack of a tray) it must not take the keyboard from what the user
    // is typing into, then or a moment later when the window manager gets to it.
    setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    show();
    raise();
    if (onPlaced)
        onPlaced(pos());
    if (!activate)
        return;
    activateWindow();
    // The window itself takes the focus, so no row looks chosen; Tab and the arrows move into the rows.
    setFocus(Qt::PopupFocusReason);
}

void MenuWindow::popUpWithoutTray(const QRect& anchor, bool activate)
{
    withoutTray = true;
    content->setNoTrayNote(true);
    popUp(anchor, activate);
}

bool MenuWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate)
        // The new active window is known only after this event.
        QTimer::singleShot(0, this, &MenuWindow::closeUnlessOursIsActive);
    return QFrame::event(event);
}

void MenuWindow::closeUnlessOursIsActive()
{
    if (withoutTray)
        return;
    if (QApplication::activePopupWidget())
        return;
    for (QWidget* active = QApplication::activeWindow(); active; active = active->parentWidget())
        if (active == this)
            return;
    if (isVisible())
        sinceFocusClose.start();
    hide();
}

void MenuWindow::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // A hairline edge inside the 280 points, so the window keeps its width; the view draws no
    // background of its own over it.
    QPainter painter(this);
    painter.setPen(SemanticColors::withOpacity(SemanticColors::primary(palette()), 0.25));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MenuWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
        focusNextPrevChild(event->key() == Qt::Key_Down);
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace clipmara
