/*
 * Draws the widget's pixmap with size and opacity both derived from one value, which setProgress()
 * changes before it asks for a repaint.
 */
#include "ui/panel/AppearEffect.h"

#include <QPainter>

#include <algorithm>

namespace clipmara {

void AppearEffect::setProgress(qreal progress)
{
    value = progress;
    update();
}

void AppearEffect::draw(QPainter* painter)
{
    if (value == 1) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    const QPointF centre = sourceBoundingRect(Qt::LogicalCoordinates).center();
    // At 0.5 the scale is 0.85 + 0.15 × 0.5 = 0.925; at 1.1 it is 1.015, while the opacity stays
    // clamped at 1.
    const qreal scale = initialScale + (1 - initialScale) * value;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(std::clamp(value, 0.0, 1.0));
    painter->translate(centre);
    painter->scale(scale, scale);
    painter->translate(-centre);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

}  // namespace clipmara
