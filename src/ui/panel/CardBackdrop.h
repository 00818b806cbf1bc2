#pragma once

#include <QImage>
#include <QRect>

class QPainter;

// The card's plate with its soft shadow, drawn from a picture made once. A blur effect on the card
// blurred again for every frame of every panel, the largest part of the time to show one.
namespace clipmara::CardBackdrop {

// Paints the shadow and the plate of a card lying at `card`, in the painter's coordinates; the
// shadow takes the room PanelStyle::shadowMargins leaves around the card.
void paint(QPainter& painter, const QRect& card);

// Makes the picture ahead, so that the first panel need not.
void prepare();

// The plate and its shadow for a card of this height, blurred anew, with the shadow's room around
// it: what paint() draws from its picture, at any height.
QImage blurred(int cardHeight, qreal ratio = 1.0);

// The plate alone: a dark translucent rounded rectangle with a fine light inner edge.
void paintPlate(QPainter& painter, const QRect& plate);

}  // namespace clipmara::CardBackdrop
