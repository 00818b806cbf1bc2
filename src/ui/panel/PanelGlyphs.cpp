#include "ui/panel/PanelGlyphs.h"

#include "ui/common/SymbolIcons.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

namespace clipmara::PanelGlyphs {

QPixmap pixmap(const QString& symbol, const QColor& color, int size, qreal devicePixelRatio)
{
    static QHash<QString, QPixmap> drawn;
    const QString key =
        QStringLiteral("%1|%2|%3|%4").arg(symbol, color.name(QColor::HexArgb)).arg(size).arg(devicePixelRatio);
    if (const auto found = drawn.constFind(key); found != drawn.cend())
        return *found;

    const int pixels = qCeil(size * devicePixelRatio);
    QPixmap glyph;
    const QString file = QStringLiteral(":/icons/%1.svg").arg(symbol);
    if (QFile::exists(file)) {
        glyph = QPixmap(pixels, pixels);
        glyph.fill(Qt::transparent);
        QPainter painter(&glyph);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(file).render(&painter);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(glyph.rect(), color);
    } else {
        glyph = SymbolIcons::icon(symbol, color).pixmap(QSize(pixels, pixels));
    }
    glyph.setDevicePixelRatio(devicePixelRatio);
    drawn.insert(key, glyph);
    return glyph;
}

}  // namespace clipmara::PanelGlyphs
