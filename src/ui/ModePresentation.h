#pragma once

#include "app/PasteMode.h"

#include <QColor>
#include <QIcon>
#include <QString>

namespace clipmara::ModePresentation {

// The symbol name of the mode's icon ("sparkles" …).
QString iconName(PasteMode mode);
// The mode's colour: gray, blue or teal.
QColor color(PasteMode mode);
// The mode's glyph tinted in its colour, drawn from the project's own SVGs so it looks the same on
// every desktop and icon theme.
QIcon icon(PasteMode mode);

// A symbol glyph from the project's resources (":/icons/<name>.svg"), tinted; a null icon when the
// project has none of that name.
QIcon tintedSymbol(const QString& name, const QColor& color);

}  // namespace clipmara::ModePresentation
