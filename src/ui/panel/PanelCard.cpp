#include "ui/panel/PanelCard.h"

#include "ui/panel/PanelStyle.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

namespace clipmara {

PanelCard::PanelCard(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(PanelStyle::cardWidth);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 64));
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 8);
    setGraphicsEffect(shadow);
}

void PanelCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = PanelStyle::cornerRadius;
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(plate, PanelStyle::cardFill());
    // A 0.5 wide line inside the edge: its centre lies a quarter in.
    QPainterPath edge;
    edge.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), radius - 0.25, radius - 0.25);
    painter.strokePath(edge, QPen(PanelStyle::cardBorder(), 0.5));
}

}  // namespace clipmara
