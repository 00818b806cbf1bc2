#include "ui/panel/CardBackdrop.h"

#include "ui/panel/PanelStyle.h"

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <map>

namespace clipmara::CardBackdrop {

namespace {

// Tall enough that the middle row lies beyond the blur of both ends: that row is then the same
// for every taller card, and a card of any height is the top, that row stretched, and the bottom.
constexpr int referenceHeight = 120;

class Plate final : public QWidget {
public:
    explicit Plate(QWidget* parent) : QWidget(parent)
    {
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(QColor(0, 0, 0, 64));
        shadow->setBlurRadius(20);
        shadow->setOffset(0, 8);
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintPlate(painter, rect());
    }
};

}  // namespace

QImage blurred(int cardHeight, qreal ratio)
{
    const QMargins margins = PanelStyle::shadowMargins;
    QWidget holder;
    holder.resize(
        PanelStyle::cardWidth + margins.left() + margins.right(), cardHeight + margins.top() + margins.bottom());
    auto* plate = new Plate(&holder);
    plate->setGeometry(margins.left(), margins.top(), PanelStyle::cardWidth, cardHeight);
    QImage image(holder.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    holder.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

namespace {

const QImage& reference(qreal ratio)
{
    static std::map<qreal, QImage> rendered;
    auto found = rendered.find(ratio);
    if (found == rendered.end())
        found = rendered.emplace(ratio, blurred(referenceHeight, ratio)).first;
    // Map nodes do not move, so this reference stays valid when a picture for another ratio is
    // added.
    return found->second;
}

}  // namespace

void prepare()
{
    reference(1.0);
}

void paintPlate(QPainter& painter, const QRect& plate)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = PanelStyle::cornerRadius;
    QPainterPath fill;
    fill.addRoundedRect(QRectF(plate), radius, radius);
    painter.fillPath(fill, PanelStyle::cardFill());
    // A 0.5 wide line inside the edge: its centre lies a quarter in.
    QPainterPath edge;
    edge.addRoundedRect(QRectF(plate).adjusted(0.25, 0.25, -0.25, -0.25), radius - 0.25, radius - 0.25);
    painter.strokePath(edge, QPen(PanelStyle::cardBorder(), 0.5));
    painter.restore();
}

void paint(QPainter& painter, const QRect& card)
{
    const QRect area = card.marginsAdded(PanelStyle::shadowMargins);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (card.height() < referenceHeight || card.width() != PanelStyle::cardWidth) {
        painter.drawImage(area.topLeft(), blurred(card.height(), ratio));
        return;
    }
    const QImage& picture = reference(ratio);
    const int top = PanelStyle::shadowMargins.top() + referenceHeight / 2;
    const int bottom = referenceHeight - referenceHeight / 2 - 1 + PanelStyle::shadowMargins.bottom();
    const auto source = [ratio, &picture](
                            int y, int height) { return QRectF(0, y * ratio, picture.width(), height * ratio); };
    const auto width = static_cast<qreal>(area.width());
    painter.drawImage(QRectF(area.left(), area.top(), width, top), picture, source(0, top));
    painter.drawImage(
        QRectF(area.left(), area.top() + top, width, area.height() - top - bottom), picture, source(top, 1));
    painter.drawImage(QRectF(area.left(), area.bottom() + 1 - bottom, width, bottom), picture, source(top + 1, bottom));
}

}  // namespace clipmara::CardBackdrop
