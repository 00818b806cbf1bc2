#include "ui/panel/ActionButton.h"

#include "ui/panel/PanelGlyphs.h"
#include "ui/panel/PanelStyle.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace clipmara {

namespace {

constexpr int glyphSize = 18;
constexpr int labelSize = 11;
constexpr int verticalInset = 10;
constexpr int spacing = 6;
constexpr qreal plateRadius = 10;
constexpr int labelInset = 4;
constexpr int highlightMilliseconds = 150;

QColor blend(const QColor& from, const QColor& to, qreal t)
{
    const auto channel = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
    QColor color;
    color.setRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
        channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
    return color;
}

}  // namespace

ActionButton::ActionButton(CuewiseAction action, int width, QWidget* parent)
    : QAbstractButton(parent),
      panelAction(action),
      symbol(QString::fromStdString(action.iconName()))
{
    const QString label = QString::fromStdString(action.displayName());
    fitted = LabelFit::fit(label, PanelStyle::font(labelSize, QFont::Medium), width - 2 * labelInset);
    setText(label);
    setAccessibleName(label);
    setToolTip(label);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // Equal shares of the row; as tall as the tallest button of the row.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    animation.setDuration(highlightMilliseconds);
    animation.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        mix = value.toReal();
        update();
    });
}

void ActionButton::setHighlighted(bool highlighted)
{
    // Repeated calls with the same state must not restart a running fade.
    if (highlighted == target)
        return;
    target = highlighted;
    animation.stop();
    // Starts from the current mix, not from an end point, so a reversal halfway does not jump.
    // Turned off at 0.4, it fades from 0.4 to 0.
    animation.setStartValue(mix);
    animation.setEndValue(highlighted ? 1.0 : 0.0);
    animation.start();
}

// From the top, not centred: the glyphs of a row share one line and the labels start on one line,
// whatever a neighbour's label wraps to; a shorter label leaves its room below.
QRect ActionButton::glyphRect() const
{
    // At a width of 80 the glyph starts at x = 31, y = 10, and the label's top is at 10 + 18 + 6 =
    // 34.
    return {(width() - glyphSize) / 2, verticalInset, glyphSize, glyphSize};
}

int ActionButton::labelTop() const
{
    return verticalInset + glyphSize + spacing;
}

int ActionButton::labelWidth() const
{
    return width() - 2 * labelInset;
}

QSize ActionButton::sizeHint() const
{
    const QFontMetrics metrics(fitted.font);
    int widest = 0;
    for (const QString& line : fitted.lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int lines = static_cast<int>(fitted.lines.size());
    // Two lines of 14 pixels give 34 + 28 + 10 = 72 in height.
    return {widest + 2 * labelInset, verticalInset + glyphSize + spacing + lines * metrics.height() + verticalInset};
}

QSize ActionButton::minimumSizeHint() const
{
    // The zero width lets the row squeeze the button; the height stays, so no line is cut off.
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

    const QFontMetrics metrics(fitted.font);
    const int lineHeight = metrics.height();
    const QRect glyph = glyphRect();
    const int top = glyph.top();
    const qreal ratio = devicePixelRatioF();
    const int glyphX = glyph.left();
    // Both tints are drawn while the highlight fades, so the glyph changes colour smoothly.
    if (mix < 1)
        painter.drawPixmap(glyphX, top, PanelGlyphs::pixmap(symbol, accent, glyphSize, ratio));
    if (mix > 0) {
        painter.setOpacity(mix);
        painter.drawPixmap(glyphX, top, PanelGlyphs::pixmap(symbol, Qt::white, glyphSize, ratio));
        painter.setOpacity(1);
    }

    painter.setFont(fitted.font);
    painter.setPen(blend(PanelStyle::primary(), Qt::white, mix));
    int lineTop = labelTop();
    for (const QString& line : fitted.lines) {
        painter.drawText(
            QRect(labelInset, lineTop, labelWidth(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, line);
        lineTop += lineHeight;
    }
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
