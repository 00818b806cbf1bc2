/*
 * Renders a symbol icon into the label's pixmap and remembers the symbol and tint last shown, so a
 * repeated call with the same pair returns early.
 */
#include "ui/common/SymbolLabel.h"

#include "ui/common/SymbolIcons.h"

namespace clipmara {

SymbolLabel::SymbolLabel(int glyphSize, int frameWidth, QWidget* parent) : QLabel(parent), glyphSize(glyphSize)
{
    setFixedWidth(frameWidth);
    setAlignment(Qt::AlignCenter);
}

void SymbolLabel::setSymbol(const QString& symbol, const QColor& color)
{
    if (symbol == current && color == tint)
        return;
    current = symbol;
    tint = color;
    setPixmap(SymbolIcons::icon(symbol, color).pixmap(glyphSize, glyphSize));
}

}  // namespace clipmara
