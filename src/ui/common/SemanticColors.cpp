/*
 * Derives text and accent colours from the palette passed in, so callers must ask again after a
 * palette change, while green and orange are fixed.
 */
#include "ui/common/SemanticColors.h"

namespace clipmara::SemanticColors {

QColor primary(const QPalette& palette)
{
    return palette.color(QPalette::WindowText);
}

QColor secondary(const QPalette& palette)
{
    return withOpacity(primary(palette), 0.6);
}

QColor accent(const QPalette& palette)
{
    return palette.color(QPalette::Highlight);
}

QColor green()
{
    return QColor(0x28, 0xa7, 0x45);
}

QColor orange()
{
    return QColor(0xf0, 0x8c, 0x00);
}

QColor withOpacity(QColor color, double opacity)
{
    // Scales the existing alpha: 0.5 at opacity 0.6 becomes 0.3.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

QFont sized(QFont font, int pixelSize, QFont::Weight weight)
{
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

}  // namespace clipmara::SemanticColors
