#include "ui/menu/MenuRow.h"

#include "ui/common/SemanticColors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace clipmara {

MenuRow::MenuRow(QWidget* parent) : QAbstractButton(parent), row(new QHBoxLayout(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // Fixed height makes sizeHint(), taken from the layout, decide how tall the row is.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize MenuRow::sizeHint() const
{
    // The rows keep a fixed height in the menu's column, so the wrapped lines count in the hint itself.
    QSize hint = row->sizeHint();
    if (row->hasHeightForWidth())
        hint.setHeight(std::max(hint.height(), row->totalHeightForWidth(width() > 0 ? width() : hint.width())));
    return hint;
}

QSize MenuRow::minimumSizeHint() const
{
    return row->minimumSize();
}

bool MenuRow::hasHeightForWidth() const
{
    return row->hasHeightForWidth();
}

int MenuRow::heightForWidth(int width) const
{
    return row->totalHeightForWidth(width);
}

void MenuRow::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    if (row->hasHeightForWidth())
        updateGeometry();
}

void MenuRow::paintEvent(QPaintEvent*)
{
    if (!hovered && !hasFocus() && !isDown())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The strongest state wins: a pressed row that also has focus gets 0.28, not 0.22.
    const double opacity = isDown() ? 0.28 : hasFocus() ? 0.22 : 0.14;
    painter.setBrush(SemanticColors::withOpacity(SemanticColors::accent(palette()), opacity));
    painter.drawRoundedRect(QRectF(rect()).adjusted(4, 0, -4, 0), 5, 5);
}

void MenuRow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Shows the row pressed briefly and emits clicked() on release, so the action follows
        // slightly after the key.
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void MenuRow::enterEvent(QEnterEvent* event)
{
    hovered = true;
    // The highlight depends on hovered, so the change needs a repaint.
    update();
    QAbstractButton::enterEvent(event);
}

void MenuRow::leaveEvent(QEvent* event)
{
    hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace clipmara
