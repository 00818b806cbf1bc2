#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace clipmara::PanelGlyphs {

// The symbol's glyph drawn at `size` (device-independent pixels) in one colour, sharp at the
// device pixel ratio. Kept once drawn: the panel shows the same few glyphs again and again.
QPixmap pixmap(const QString& symbol, const QColor& color, int size, qreal devicePixelRatio);

}  // namespace clipmara::PanelGlyphs
