/*
 * Paints a fixed-size tile in layers: checkerboard if the colour is translucent, then the colour,
 * then the edge, while an effect set in the constructor adds the glow around it.
 */
#include "ui/panel/ColorSwatch.h"

#include "ui/panel/PanelStyle.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

namespace clipmara {

namespace {

constexpr int checkerSquare = 8;

}  // namespace

ColorSwatch::ColorSwatch(QColor color, QWidget* parent) : QWidget(parent), color(color)
{
    setFixedSize(80, 60);
    auto* glow = new QGraphicsDropShadowEffect(this);
    glow->setColor(PanelStyle::withAlpha(color, 0.4));
    glow->setBlurRadius(8);
    glow->setOffset(0, 3);
    // The widget takes ownership of the effect. The glow falls outside the 80 × 60 tile, so it
    // shows only where the parent leaves room.
    setGraphicsEffect(glow);
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), 10, 10);
    // A see-through colour over the usual checkerboard, so its alpha shows.
    if (color.alpha() < 255) {
        painter.save();
        painter.setClipPath(tile);
        painter.fillRect(rect(), QColor(255, 255, 255));
        // Odd rows start one square further right: y = 8 starts at x = 8, y = 16 at 0 again. The
        // clip keeps the squares out of the rounded corners.
        for (int y = 0; y < height(); y += checkerSquare)
            for (int x = (y / checkerSquare % 2) * checkerSquare; x < width(); x += 2 * checkerSquare)
                painter.fillRect(x, y, checkerSquare, checkerSquare, QColor(204, 204, 204));
        painter.restore();
    }
    painter.fillPath(tile, color);
    QPainterPath edge;
    edge.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 9.75, 9.75);
    painter.strokePath(edge, QPen(QColor(255, 255, 255, 64), 0.5));
}

}  // namespace clipmara
