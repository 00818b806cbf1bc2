#include "ui/panel/LabelFit.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <optional>
#include <utility>

namespace clipmara::LabelFit {

namespace {

// The lines of the text broken at the width, or nothing when a line would still be too wide or
// more than `maxLines` are needed.
std::optional<QStringList> wrapped(const QString& text, const QFont& font, int width, QTextOption::WrapMode mode)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(mode);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    bool fits = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        fits = fits && line.naturalTextWidth() <= width;
    }
    layout.endLayout();
    if (!fits || lines.size() > maxLines)
        return std::nullopt;
    return lines;
}

// Lines of about even length: the narrowest width that needs no more lines. Reads better than a
// full line over a lone last word (“プレーンテキストに変” over “換”).
std::optional<QStringList> balanced(const QString& text, const QFont& font, int width)
{
    std::optional<QStringList> lines = wrapped(text, font, width, QTextOption::WordWrap);
    if (!lines || lines->size() < 2)
        return lines;
    const qsizetype count = lines->size();
    int low = 1;
    int high = width;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        auto narrower = wrapped(text, font, middle, QTextOption::WordWrap);
        if (narrower && narrower->size() == count) {
            high = middle;
            lines = std::move(narrower);  // the lines at `high`, always
        } else {
            low = middle + 1;
        }
    }
    return lines;
}

QFont sized(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

FittedLabel fit(const QString& text, const QFont& font, int width)
{
    const int largest = font.pixelSize() > 0 ? font.pixelSize() : smallestPixelSize;
    for (int size = largest; size >= smallestPixelSize; --size) {
        const QFont candidate = sized(font, size);
        if (QFontMetricsF(candidate).horizontalAdvance(text) <= width)
            return {candidate, {text}};
        if (auto lines = balanced(text, candidate, width))
            return {candidate, *lines};
    }
    // A single word too long even at the smallest size: break it where it must.
    const QFont smallest = sized(font, smallestPixelSize);
    if (auto lines = wrapped(text, smallest, width, QTextOption::WrapAnywhere))
        return {smallest, *lines};
    return {smallest, {QFontMetrics(smallest).elidedText(text, Qt::ElideRight, width)}};
}

}  // namespace clipmara::LabelFit
