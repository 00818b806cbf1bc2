#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace clipmara::SymbolIcons {

// The glyph for a symbol name of the content and action tables ("link", "envelope" …), tinted in
// the colour. The project's own SVG (":/icons/<symbol>.svg") comes first, so every desktop shows the
// same clear glyph; where the project has none, the icon theme's freedesktop name from the table;
// else a null icon.
QIcon icon(const QString& symbol, const QColor& color);

// The freedesktop icon name the table gives for a symbol name, or an empty string.
QString themeName(const QString& symbol);

}  // namespace clipmara::SymbolIcons
