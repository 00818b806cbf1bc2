#pragma once

#include "base/PasteMode.h"

#include <QColor>
#include <QIcon>
#include <QString>

namespace clipmara::ModePresentation {

// The symbol name of the mode's icon ("sparkles" …).
QString iconName(PasteMode mode);
// The mode's colour: gray, blue or teal.
QColor color(PasteMode mode);
// The mode's glyph tinted in its colour.
QIcon icon(PasteMode mode);

}  // namespace clipmara::ModePresentation
