#pragma once

#include <QFont>
#include <QString>

namespace clipmara::MiddleElision {

// The text as it shows in at most `maxLines` lines of the given width: wrapped at word boundaries
// (or anywhere inside a long word), with the lines joined by "\n". A text that needs more lines
// keeps its beginning and its end and loses its middle to an ellipsis, whole characters at a time.
// Line breaks inside the text fold into spaces first, so that two lines show as much as they can.
QString elide(const QString& text, const QFont& font, int width, int maxLines);

}  // namespace clipmara::MiddleElision
