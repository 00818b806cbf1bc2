#include "ui/history/HistoryRowDelegate.h"

#include "app/HistoryWindowModel.h"
#include "localization/L10n.h"
#include "ui/common/SymbolIcons.h"
#include "ui/history/HistoryListModel.h"
#include "ui/common/SemanticColors.h"

#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace clipmara {

namespace {

// Row insets in the list, padding inside the row, and the gaps, as the layout asks.
constexpr int listInset = 8;
constexpr int paddingX = 6;
constexpr int paddingY = 8;
constexpr int dotSize = 8;
constexpr int columnGap = 10;
constexpr int lineGap = 3;
constexpr int metaGap = 6;
constexpr int previewSize = 13;
constexpr int timeSize = 10;
constexpr int badgeSize = 9;
constexpr int buttonSize = 24;
constexpr int buttonGap = 2;
constexpr int buttonIcon = 14;
constexpr int numberSize = 10;
constexpr int numberWidth = 10;

QFont font(const QFont& base, int pixelSize, QFont::Weight weight = QFont::Normal)
{
    return SemanticColors::sized(base, pixelSize, weight);
}

int badgeHeight(const QFont& base)
{
    // The 2 leaves one pixel above and one below the text. sizeHint() counts with the same value,
    // so the meta line has room for a badge.
    return QFontMetrics(font(base, badgeSize, QFont::Medium)).height() + 2;
}

// Draws a badge at x on the meta line and returns the x after it.
int drawBadge(QPainter& painter, const QFont& base, int x, const QRect& line, const QString& text, const QColor& color)
{
    const QFont badgeFont = font(base, badgeSize, QFont::Medium);
    const QFontMetrics metrics(badgeFont);
    const QRect box(
        x, line.center().y() - badgeHeight(base) / 2, metrics.horizontalAdvance(text) + 10, badgeHeight(base));
    QPainterPath shape;
    shape.addRoundedRect(box, 3, 3);
    painter.fillPath(shape, SemanticColors::withOpacity(color, 0.12));
    painter.setFont(badgeFont);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, text);
    return box.right() + 1 + metaGap;
}

}  // namespace

HistoryRowDelegate::HistoryRowDelegate(QWidget* parent)
    : QStyledItemDelegate(parent),
      pinIcon(SymbolIcons::icon(QStringLiteral("pin"), SemanticColors::secondary(parent->palette()))),
      pinnedIcon(SymbolIcons::icon(QStringLiteral("pin.fill"), SemanticColors::accent(parent->palette()))),
      copyIcon(SymbolIcons::icon(QStringLiteral("doc.on.doc"), SemanticColors::secondary(parent->palette()))),
      deleteIcon(SymbolIcons::icon(QStringLiteral("trash"), SemanticColors::secondary(parent->palette())))
{ }

QRect HistoryRowDelegate::buttonRect(const QRect& row, Button button)
{
    if (button == Button::none)
        return {};
    const QRect inner = row.adjusted(listInset, 0, -listInset - paddingX, 0);
    // From the right end: delete, copy, pin.
    const int place = button == Button::remove ? 0 : button == Button::copy ? 1 : 2;
    const int right = inner.right() - place * (buttonSize + buttonGap);
    return {right - buttonSize + 1, inner.center().y() - buttonSize / 2, buttonSize, buttonSize};
}

HistoryRowDelegate::Button HistoryRowDelegate::buttonAt(const QRect& row, const QPoint& point)
{
    for (const Button button : {Button::pin, Button::copy, Button::remove})
        if (buttonRect(row, button).contains(point))
            return button;
    return Button::none;
}

QSize HistoryRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const int preview = QFontMetrics(font(option.font, previewSize)).height();
    const int meta = std::max(QFontMetrics(font(option.font, timeSize)).height(), badgeHeight(option.font));
    // Nothing here depends on the entry, which the list relies on when it treats its rows as
    // equally high. With a preview 17 high and a meta line of 14 the row is 8 + 17 + 3 + 14 + 8 =
    // 50.
    return {200, paddingY + preview + lineGap + meta + paddingY};
}

void HistoryRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const HistoryListModel*>(index.model());
    const HistoryEntry* entry = model ? model->entry(index) : nullptr;
    if (!entry)
        return;
    const QPalette& palette = option.palette;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const QRect row = option.rect.adjusted(listInset, 0, -listInset, 0);
    QColor background = Qt::transparent;
    if (option.state & QStyle::State_Selected)
        background = SemanticColors::withOpacity(
            SemanticColors::accent(palette), option.state & QStyle::State_HasFocus ? 0.22 : 0.12);
    else if (option.state & QStyle::State_MouseOver)
        background = SemanticColors::withOpacity(SemanticColors::primary(palette), 0.06);
    if (background.alpha() > 0) {
        QPainterPath shape;
        shape.addRoundedRect(row, 6, 6);
        painter->fillPath(shape, background);
    }

    const bool withButtons = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    QRect content = row.adjusted(paddingX, paddingY, -paddingX, -paddingY);
    const auto paintButton = [&](Button button, const QIcon& icon) {
        const QRect box = buttonRect(option.rect, button);
        constexpr int inset = (buttonSize - buttonIcon) / 2;
        icon.paint(painter, box.adjusted(inset, inset, -inset, -inset));
    };
    if (withButtons) {
        paintButton(Button::pin, entry->isPinned() ? pinnedIcon : pinIcon);
        paintButton(Button::copy, copyIcon);
        paintButton(Button::remove, deleteIcon);
        content.setRight(buttonRect(option.rect, Button::pin).left() - metaGap);
    } else if (entry->isPinned()) {
        // Where its button is, so the mark does not move when the pointer comes.
        paintButton(Button::pin, pinnedIcon);
        content.setRight(buttonRect(option.rect, Button::pin).left() - metaGap);
    }
    if (index.row() < HistoryListModel::quickPicks) {
        const QFont numberFont = font(option.font, numberSize);
        painter->setFont(numberFont);
        painter->setPen(SemanticColors::withOpacity(SemanticColors::secondary(palette), 0.8));
        painter->drawText(QRect(content.left(), content.top(), numberWidth, content.height()),
            Qt::AlignLeft | Qt::AlignVCenter, QString::number(index.row() + 1));
    }
    content.setLeft(content.left() + numberWidth + 2);
    const QColor dot = entry->isIntentFulfilled() ? SemanticColors::green()
        : entry->detectedType()                   ? SemanticColors::orange()
                                : SemanticColors::withOpacity(SemanticColors::secondary(palette), 0.4);
    painter->setPen(Qt::NoPen);
    painter->setBrush(dot);
    painter->drawEllipse(QRectF(content.left(), content.center().y() - dotSize / 2.0, dotSize, dotSize));

    const int left = content.left() + dotSize + columnGap;
    const QFont previewFont = font(option.font, previewSize);
    const QFontMetrics previewMetrics(previewFont);
    const QRect previewLine(left, content.top(), content.right() - left, previewMetrics.height());
    painter->setFont(previewFont);
    painter->setPen(SemanticColors::primary(palette));
    const QString preview = index.data(Qt::DisplayRole).toString();
    painter->drawText(previewLine, Qt::AlignLeft | Qt::AlignVCenter,
        previewMetrics.elidedText(preview, Qt::ElideMiddle, previewLine.width()));

    const QRect metaLine(left, previewLine.bottom() + 1 + lineGap, previewLine.width(),
        content.bottom() - previewLine.bottom() - lineGap);
    const QFont timeFont = font(option.font, timeSize);
    const QString time = QString::fromStdString(HistoryWindowModel::relativeTime(*entry));
    painter->setFont(timeFont);
    painter->setPen(SemanticColors::secondary(palette));
    painter->drawText(metaLine, Qt::AlignLeft | Qt::AlignVCenter, time);
    int x = left + QFontMetrics(timeFont).horizontalAdvance(time) + metaGap;
    if (entry->detectedType())
        x = drawBadge(*painter, option.font, x, metaLine,
            QString::fromStdString(L10n::Detected::relabeled(*entry->detectedType())), SemanticColors::accent(palette));
    if (entry->action())
        x = drawBadge(*painter, option.font, x, metaLine,
            QString::fromStdString(L10n::Action::relabeled(*entry->action())), SemanticColors::green());
    if (entry->detectedType() && !entry->isIntentFulfilled())
        x = drawBadge(*painter, option.font, x, metaLine, QString::fromStdString(L10n::historyNotActed()),
            SemanticColors::orange());
    const QFont modeFont = font(option.font, badgeSize);
    painter->setFont(modeFont);
    painter->setPen(SemanticColors::withOpacity(SemanticColors::secondary(palette), 0.6));
    painter->drawText(QRect(x, metaLine.top(), std::max(0, metaLine.right() - x), metaLine.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(modeFont).elidedText(
            QString::fromStdString(entry->mode()), Qt::ElideRight, std::max(0, metaLine.right() - x)));
    painter->restore();
}

}  // namespace clipmara
