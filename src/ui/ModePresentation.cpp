/*
 * Gives each paste mode its symbol and colour from one table, and paints symbols from SVG
 * resources in a single colour. A mode's icon is its table row passed through the same tinting
 * that callers can use for other symbols.
 */
#include "ui/ModePresentation.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <array>

namespace clipmara::ModePresentation {

namespace {

// The colour is 0xAARRGGBB; a leading ff is fully opaque.
struct Presentation {
    const char* icon;
    QRgb color;
};

// In the order of PasteMode; the colours are the desktop-neutral forms of gray, blue and teal.
constexpr std::array<Presentation, 3> presentations{{
    {"clipboard", 0xff8e8e93},
    {"list.clipboard", 0xff0a84ff},
    {"sparkles", 0xff30b0c7},
}};

const Presentation& of(PasteMode mode)
{
    // The enum value is the index, unchecked: modes must number from 0 in table order, and a new
    // mode needs a row here.
    return presentations[static_cast<std::size_t>(mode)];
}

}  // namespace

QString iconName(PasteMode mode)
{
    return QString::fromLatin1(of(mode).icon);
}

QColor color(PasteMode mode)
{
    return QColor::fromRgba(of(mode).color);
}

QIcon icon(PasteMode mode)
{
    return tintedSymbol(iconName(mode), color(mode));
}

QIcon tintedSymbol(const QString& name, const QColor& color)
{
    const QString file = QStringLiteral(":/icons/%1.svg").arg(name);
    if (!QFile::exists(file))
        return {};
    QSvgRenderer renderer(file);
    QIcon icon;
    // One pixmap per common icon size, each rendered from the vector so that small ones stay
    // sharp.
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        // SourceIn keeps the alpha already drawn and replaces the colour, so the fill tints only
        // the glyph and its soft edges.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), color);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace clipmara::ModePresentation
