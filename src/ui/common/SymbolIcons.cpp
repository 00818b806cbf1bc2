#include "ui/common/SymbolIcons.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <array>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>

namespace clipmara::SymbolIcons {

namespace {

struct Row {
    std::string_view symbol;
    std::string_view freedesktop;
};

// Symbol name → freedesktop icon name (Icon Naming Specification, or the names every common theme has).
constexpr std::array<Row, 40> table{{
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
    {"pin", "view-pin"},
    {"pin.fill", "view-pin"},
    {"arrow.up.to.line", "go-top"},
    {"hourglass", "appointment-soon"},
}};

constexpr std::array<int, 6> offeredSizes{16, 22, 24, 32, 48, 64};

// Draws the SVG tinted at the size asked for, when it is asked for: a menu or a panel needs one or
// two sizes of its icons, and drawing every size ahead kept some hundred pixmaps (and a paint engine
// for each) resident from the start.
class TintedSvgEngine final : public QIconEngine {
public:
    TintedSvgEngine(QString file, QColor color) : file(std::move(file)), color(color) { }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (size.isEmpty())
            return {};
        // Active looks as Normal; disabled and selected are styled from the Normal one.
        if (mode == QIcon::Active)
            mode = QIcon::Normal;
        const auto key = std::tuple{size.width(), size.height(), int(mode)};
        if (const auto found = drawn.find(key); found != drawn.end())
            return found->second;
        QPixmap pixmap = mode == QIcon::Normal ? draw(size) : styled(this->pixmap(size, QIcon::Normal, state), mode);
        drawn.emplace(key, pixmap);
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap drawnPixmap = pixmap(rect.size() * ratio, mode, state);
        drawnPixmap.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawnPixmap);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int size : offeredSizes)
            sizes << QSize(size, size);
        return sizes;
    }

    QIconEngine* clone() const override { return new TintedSvgEngine(file, color); }
    QString key() const override { return QStringLiteral("TintedSvg"); }
    bool isNull() override { return false; }

private:
    QPixmap draw(const QSize& size) const
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QSvgRenderer renderer(file);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), color);
        }
        // A copy leaves the paint engine behind with the drawn image.
        return QPixmap::fromImage(image.copy());
    }

    // Disabled and selected looks as the style draws them for any icon.
    static QPixmap styled(const QPixmap& normal, QIcon::Mode mode)
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return normal;
        QStyleOption option;
        option.palette = QApplication::palette();
        const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, normal, &option);
        return generated.isNull() ? normal : generated;
    }

    const QString file;
    const QColor color;
    std::map<std::tuple<int, int, int>, QPixmap> drawn;
};

}  // namespace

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
        return QIcon(new TintedSvgEngine(file, color));
    const QString name = themeName(symbol);
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

}  // namespace clipmara::SymbolIcons
