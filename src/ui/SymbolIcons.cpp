/*
 * Finds an icon for a symbol name in two steps. A bundled SVG wins and is painted in the requested
 * colour; otherwise the name is looked up in a fixed table and the desktop theme supplies the icon
 * in its own colours. A symbol found in neither place gives a null icon.
 */
#include "ui/SymbolIcons.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <array>
#include <string_view>

namespace clipmara::SymbolIcons {

namespace {

// Several symbols may share one theme name, as "clipboard" and "list.clipboard" do, so the table
// reads in one direction only. The array's size is written out: a new row needs a larger count,
// and a count too large would leave empty rows at the end.
struct Row {
    std::string_view symbol;
    std::string_view freedesktop;
};

// Symbol name → freedesktop icon name (Icon Naming Specification, or the names every common theme has).
constexpr std::array<Row, 36> table{{
    {"arrow.down.doc", "document-save-as"},
    {"arrow.up.and.down.text.horizontal", "format-justify-fill"},
    {"calendar", "x-office-calendar"},
    {"calendar.badge.plus", "appointment-new"},
    {"clipboard", "edit-paste"},
    {"curlybraces", "text-x-script"},
    {"doc.on.doc", "edit-copy"},
    {"doc.richtext", "x-office-document"},
    {"envelope", "mail-message-new"},
    {"function", "accessories-calculator"},
    {"link", "insert-link"},
    {"list.clipboard", "edit-paste"},
    {"location.fill", "find-location"},
    {"number", "edit-copy"},
    {"number.square", "edit-copy"},
    {"paintpalette", "applications-graphics"},
    {"phone", "call-start"},
    {"photo", "image-x-generic"},
    {"safari", "web-browser"},
    {"sparkles", "starred"},
    {"terminal", "utilities-terminal"},
    {"text.alignleft", "format-justify-left"},
    {"xmark.circle.fill", "window-close"},
    // The menu, the history window and the dialogs.
    {"circle", "radio-unchecked"},
    {"circle.fill", "radio-checked"},
    {"checkmark.circle.fill", "emblem-ok"},
    {"clock", "appointment-soon"},
    {"info.circle", "dialog-information"},
    {"power", "system-shutdown"},
    {"globe", "preferences-desktop-locale"},
    {"clock.arrow.circlepath", "document-open-recent"},
    {"questionmark.circle", "help-about"},
    {"xmark.square", "application-exit"},
    {"magnifyingglass", "edit-find"},
    {"tray", "mail-folder-inbox"},
    {"trash", "edit-delete"},
}};

// Renders the glyph afresh at each size instead of scaling one bitmap, then recolours it, so the
// SVG's own colours do not matter, only its shape and opacity.
QIcon tinted(const QString& file, const QColor& color)
{
    QSvgRenderer renderer(file);
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        // A new pixmap's contents are undefined, and leftover opaque pixels would be tinted along
        // with the glyph.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        // From here on, painting keeps the existing alpha and replaces the colour: clear pixels
        // stay clear, half-covered edges stay half covered.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), color);
        // Painting has to end before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

// Compares the names exactly, row by row: "phone" gives "call-start", while "Phone" gives an empty
// string.
QString themeName(const QString& symbol)
{
    for (const Row& row : table)
        if (symbol == QLatin1String(row.symbol.data(), static_cast<qsizetype>(row.symbol.size())))
            return QString::fromLatin1(row.freedesktop.data(), static_cast<qsizetype>(row.freedesktop.size()));
    return {};
}

QIcon icon(const QString& symbol, const QColor& color)
{
    const QString file = QStringLiteral(":/icons/%1.svg").arg(symbol);
    if (QFile::exists(file))
        return tinted(file, color);
    const QString name = themeName(symbol);
    // The colour plays no part here. A theme without the name also yields a null icon, so callers
    // should expect one even for symbols in the table.
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

}  // namespace clipmara::SymbolIcons
