#include "ui/panel/MiddleElision.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <vector>

namespace clipmara::MiddleElision {

namespace {

const QString ellipsis = QStringLiteral("\u2026");

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029' || c == u'\u0085';
}

bool isFoldable(QChar c)
{
    return isLineBreak(c) || c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

// The preview is one paragraph: every run of blanks that holds a line break becomes one space.
// A hand loop, not a regular expression: the panel is built at start, and the regex engine alone
// would stay resident for it.
QString foldLineBreaks(const QString& text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (!isFoldable(text[i])) {
            folded += text[i++];
            continue;
        }
        const qsizetype start = i;
        bool breaks = false;
        for (; i < text.size() && isFoldable(text[i]); ++i)
            breaks = breaks || isLineBreak(text[i]);
        if (breaks)
            folded += u' ';
        else
            folded += QStringView(text).mid(start, i - start);
    }
    return folded;
}

QStringList wrap(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

QString joined(const QStringList& lines)
{
    QStringList trimmed;
    for (const QString& line : lines) {
        QString copy = line;
        while (!copy.isEmpty() && copy.back().isSpace())
            copy.chop(1);
        trimmed << copy;
    }
    return trimmed.join(QLatin1Char('\n'));
}

// Offsets of the grapheme cluster boundaries, 0 and the length included.
std::vector<qsizetype> graphemeBoundaries(const QString& text)
{
    std::vector<qsizetype> boundaries{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() != -1)
        boundaries.push_back(finder.position());
    return boundaries;
}

}  // namespace

QString elide(const QString& text, const QFont& font, int width, int maxLines)
{
    const QString folded = foldLineBreaks(text);
    const QStringList whole = wrap(folded, font, width);
    if (whole.size() <= maxLines)
        return joined(whole);

    const std::vector<qsizetype> boundaries = graphemeBoundaries(folded);
    const qsizetype clusters = static_cast<qsizetype>(boundaries.size()) - 1;
    const auto candidate = [&](qsizetype kept) {
        const qsizetype head = (kept + 1) / 2;
        const qsizetype tail = kept / 2;
        return folded.left(boundaries[static_cast<std::size_t>(head)]) + ellipsis +
            folded.mid(boundaries[static_cast<std::size_t>(clusters - tail)]);
    };
    // The most characters that still fit; fewer characters never need more lines.
    qsizetype low = 0;
    qsizetype high = clusters - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (wrap(candidate(middle), font, width).size() <= maxLines)
            low = middle;
        else
            high = middle - 1;
    }
    return joined(wrap(candidate(low), font, width));
}

}  // namespace clipmara::MiddleElision
