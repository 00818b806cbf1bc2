#include "ui/history/FilterChip.h"

#include "ui/common/SemanticColors.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace clipmara {

namespace {

constexpr int insetX = 10;
constexpr int insetY = 4;

}  // namespace

FilterChip::FilterChip(Kind kind, QWidget* parent) : QAbstractButton(parent), kind(kind)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void FilterChip::setSelected(bool value)
{
    if (selected == value)
        return;
    selected = value;
    updateGeometry();
    update();
}

QFont FilterChip::labelFont() const
{
    return SemanticColors::sized(font(), 11, selected ? QFont::DemiBold : QFont::Normal);
}

QSize FilterChip::sizeHint() const
{
    // Measured in the semibold weight, so a chip keeps its width when selected.
    const QFontMetrics metrics(SemanticColors::sized(font(), 11, QFont::DemiBold));
    // A label 40 wide and 14 high gives a chip of 60 by 22.
    return {metrics.horizontalAdvance(text()) + 2 * insetX, metrics.height() + 2 * insetY};
}

void FilterChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    const double unselectedOpacity = kind == Kind::mode ? 0.12 : 0.08;
    painter.fillPath(shape,
        selected ? SemanticColors::accent(colours)
                 : SemanticColors::withOpacity(SemanticColors::secondary(colours), unselectedOpacity));
    if (hasFocus()) {
        painter.setPen(QPen(SemanticColors::accent(colours), 1.5));
        painter.drawPath(shape);
    }
    painter.setFont(labelFont());
    painter.setPen(selected      ? QColor(Qt::white)
            : kind == Kind::mode ? SemanticColors::primary(colours)
                                 : SemanticColors::secondary(colours));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void FilterChip::keyPressEvent(QKeyEvent* event)
{
    // Both Enter keys press the chip here. click() emits clicked() just as the mouse does, and
    // returning at once keeps the base class from handling the same key again.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace clipmara
