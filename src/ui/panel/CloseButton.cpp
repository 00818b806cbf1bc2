#include "ui/panel/CloseButton.h"

#include "ui/panel/PanelGlyphs.h"
#include "ui/panel/PanelStyle.h"

#include <QCoreApplication>
#include <QPainter>

namespace clipmara {

CloseButton::CloseButton(QWidget* parent) : QAbstractButton(parent)
{
    // Qt's own translation of the word, in the language the desktop's Qt translations give.
    const QString label = QCoreApplication::translate("QPlatformTheme", "Close");
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void CloseButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor color = PanelStyle::withAlpha(PanelStyle::secondary(), 0.6);
    painter.drawPixmap(0, 0, PanelGlyphs::pixmap(QStringLiteral("xmark.circle.fill"), color, 18, devicePixelRatioF()));
}

}  // namespace clipmara
