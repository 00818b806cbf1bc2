/*
 * Fixes the card's width; its height is left to the layout.
 */
#include "ui/panel/PanelCard.h"

#include "ui/panel/PanelStyle.h"

namespace clipmara {

PanelCard::PanelCard(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(PanelStyle::cardWidth);
}

}  // namespace clipmara
