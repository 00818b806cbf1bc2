#include "ui/panel/ActionButton.h"

#include "ui/panel/PanelGlyphs.h"
#include "ui/panel/PanelStyle.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

namespace clipmara {

namespace {

constexpr int glyphSize = 18;
constexpr int labelSize = 11;
constexpr int verticalInset = 10;
constexpr int spacing = 6;
constexpr qreal plateRadius = 10;
constexpr int highlightMilliseconds = 150;

QColor blend(const QColor& from, const QColor& to, qreal t)
{
    const auto channel = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
    QColor color;
    color.setRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()), channel(from.blueF(), to.blueF()),
        channel(from.alphaF(), to.alphaF()));
    return color;
}

}  // namespace

ActionButton::ActionButton(CuewiseAction action, QWidget* parent)
    : QAbstractButton(parent), panelAction(action), symbol(QString::fromStdString(action.iconName()))
{
    const QString label = QString::fromStdString(action.displayName());
    setText(label);
    setAccessibleName(label);
    setToolTip(label);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    animation.setDuration(highlightMilliseconds);
    animation.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        mix = value.toReal();
        update();
    });
}

void ActionButton::setHighlighted(bool highlighted)
{
    if (highlighted == target)
        return;
    target = highlighted;
    animation.stop();
    animation.setStartValue(mix);
    animation.setEndValue(highlighted ? 1.0 : 0.0);
    animation.start();
}

QSize ActionButton::sizeHint() const
{
    const QFontMetrics metrics(PanelStyle::font(labelSize, QFont::Medium));
    return {metrics.horizontalAdvance(text()) + 16, verticalInset + glyphSize + spacing + metrics.height() + verticalInset};
}

QSize ActionButton::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void ActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = PanelStyle::accent();

    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), plateRadius, plateRadius);
    painter.fillPath(plate, blend(PanelStyle::withAlpha(accent, 0.08), accent, mix));

    const qreal ratio = devicePixelRatioF();
    const int glyphX = (width() - glyphSize) / 2;
    // Both tints are drawn while the highlight fades, so the glyph changes colour smoothly.
    if (mix < 1)
        painter.drawPixmap(glyphX, verticalInset, PanelGlyphs::pixmap(symbol, accent, glyphSize, ratio));
    if (mix > 0) {
        painter.setOpacity(mix);
        painter.drawPixmap(glyphX, verticalInset, PanelGlyphs::pixmap(symbol, Qt::white, glyphSize, ratio));
        painter.setOpacity(1);
    }

    const QFont font = PanelStyle::font(labelSize, QFont::Medium);
    painter.setFont(font);
    painter.setPen(blend(PanelStyle::primary(), Qt::white, mix));
    const QFontMetrics metrics(font);
    const QRect labelRect(4, verticalInset + glyphSize + spacing, width() - 8, metrics.height());
    painter.drawText(labelRect, Qt::AlignHCenter | Qt::AlignVCenter, metrics.elidedText(text(), Qt::ElideRight, labelRect.width()));
}

void ActionButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    emit hoverChanged(true);
}

void ActionButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    emit hoverChanged(false);
}

}  // namespace clipmara
