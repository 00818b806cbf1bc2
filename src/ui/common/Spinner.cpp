/*
 * Paints a three-quarter arc whose start angle advances on each timer tick; the show and hide
 * events start and stop that timer.
 */
#include "ui/common/Spinner.h"

#include "ui/common/SemanticColors.h"

#include <QPainter>

namespace clipmara {

Spinner::Spinner(QWidget* parent) : QWidget(parent)
{
    setFixedSize(16, 16);
    timer.setInterval(60);
    connect(&timer, &QTimer::timeout, this, [this] {
        // Twelve steps of 60 ms make a full turn in about 720 ms.
        angle = (angle + 30) % 360;
        update();
    });
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(SemanticColors::secondary(palette()), 1.6);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Scaled to 0.7 of the 16-point frame.
    const QRectF circle = QRectF(rect()).adjusted(2.4, 2.4, -2.4, -2.4);
    // drawArc counts sixteenths of a degree, counter-clockwise; the minus sign makes it turn
    // clockwise.
    painter.drawArc(circle, -angle * 16, 270 * 16);
}

void Spinner::showEvent(QShowEvent* event)
{
    timer.start();
    QWidget::showEvent(event);
}

void Spinner::hideEvent(QHideEvent* event)
{
    timer.stop();
    QWidget::hideEvent(event);
}

}  // namespace clipmara
