#pragma once

#include <QFont>
#include <QStringList>

// Fits a short label into a fixed width without cutting it: one line at the given size, else two
// lines broken between words (or between CJK characters), else the same at smaller sizes.
namespace clipmara::LabelFit {

struct FittedLabel {
    QFont font;
    QStringList lines;
};

inline constexpr int maxLines = 2;
inline constexpr int smallestPixelSize = 8;

FittedLabel fit(const QString& text, const QFont& font, int width);

}  // namespace clipmara::LabelFit
