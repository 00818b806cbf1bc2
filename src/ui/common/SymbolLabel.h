#pragma once

#include <QLabel>

namespace clipmara {

// A symbol glyph at a size, tinted, centred in a frame of fixed width.
class SymbolLabel final : public QLabel {
    Q_OBJECT
public:
    SymbolLabel(int glyphSize, int frameWidth, QWidget* parent = nullptr);

    // Draws again only when the symbol or the colour changed.
    void setSymbol(const QString& symbol, const QColor& color);
    const QString& symbol() const { return current; }
    const QColor& color() const { return tint; }

private:
    int glyphSize;
    QString current;
    QColor tint;
};

}  // namespace clipmara
