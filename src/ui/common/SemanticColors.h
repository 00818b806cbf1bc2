#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

// The named colours and text styles the menu and the history window are drawn with, taken from the
// desktop's palette where it has an equivalent.
namespace clipmara::SemanticColors {

QColor primary(const QPalette& palette);
// Primary at the opacity the desktop uses for secondary labels.
QColor secondary(const QPalette& palette);
QColor accent(const QPalette& palette);
QColor green();
QColor orange();
// The colour with its alpha multiplied by the opacity.
QColor withOpacity(QColor color, double opacity);

// A copy of the font at the pixel size and weight.
QFont sized(QFont font, int pixelSize, QFont::Weight weight = QFont::Normal);

}  // namespace clipmara::SemanticColors
