#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

namespace clipmara {

// Draws one history entry: its number among the first nine rows (Alt and that digit pastes it), the
// status dot, the preview cut in the middle, and the meta line with the relative time, the badges
// and the mode. Every row has the same height. The row under the pointer and the selected row also
// carry a pin, a copy and a delete button at their right end; a pinned row always shows its pin.
class HistoryRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit HistoryRowDelegate(QWidget* parent);

    enum class Button { none, pin, copy, remove };
    // The button of the row (its rectangle in the list) at the point.
    static Button buttonAt(const QRect& row, const QPoint& point);
    static QRect buttonRect(const QRect& row, Button button);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QIcon pinIcon;
    QIcon pinnedIcon;
    QIcon copyIcon;
    QIcon deleteIcon;
};

}  // namespace clipmara
