#pragma once

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMargins>
#include <QPalette>

// The look of the action panel. The card is a dark heads-up display on every desktop, so its
// label colours are light ones; only the accent follows the desktop's palette.
namespace clipmara::PanelStyle {

inline constexpr int cardWidth = 280;
inline constexpr qreal cornerRadius = 16;
// Room around the card for its shadow (blur 20, 8 down).
inline const QMargins shadowMargins{24, 16, 24, 32};

inline QColor cardFill()
{
    return QColor(30, 30, 34, 218);
}
inline QColor cardBorder()
{
    return QColor(255, 255, 255, 51);
}
inline QColor primary()
{
    return QColor(255, 255, 255, 235);
}
inline QColor secondary()
{
    return QColor(235, 235, 245, 153);
}
inline QColor divider()
{
    return QColor(255, 255, 255, 46);
}
inline QColor accent()
{
    return QPalette().color(QPalette::Active, QPalette::Highlight);
}

inline QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(color.alphaF() * static_cast<float>(alpha));
    return color;
}

// Sizes are in device-independent pixels, which the desktop's points are.
inline QFont font(int pixelSize, QFont::Weight weight = QFont::Normal)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

inline QFont monospaced(int pixelSize, QFont::Weight weight = QFont::Normal)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

}  // namespace clipmara::PanelStyle
