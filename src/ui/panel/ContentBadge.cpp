/*
 * Paints a glyph over a circle tinted with the same accent colour, which is asked for at each
 * paint and not stored.
 */
#include "ui/panel/ContentBadge.h"

#include "ui/panel/PanelGlyphs.h"
#include "ui/panel/PanelStyle.h"

#include <QPainter>

namespace clipmara {

namespace {
constexpr int badgeSize = 32;
constexpr int glyphSize = 18;
}  // namespace

ContentBadge::ContentBadge(QString symbol, QWidget* parent) : QWidget(parent), symbol(std::move(symbol))
{
    setFixedSize(badgeSize, badgeSize);
}

void ContentBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = PanelStyle::accent();
    // Without this the painter's default pen would outline the circle.
    painter.setPen(Qt::NoPen);
    painter.setBrush(PanelStyle::withAlpha(accent, 0.12));
    painter.drawEllipse(rect());
    // (32 - 18) / 2 = 7 on each side; an odd difference would put the glyph off centre.
    const int offset = (badgeSize - glyphSize) / 2;
    painter.drawPixmap(offset, offset, PanelGlyphs::pixmap(symbol, accent, glyphSize, devicePixelRatioF()));
}

}  // namespace clipmara
