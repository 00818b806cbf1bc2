#pragma once

#include <QStyledItemDelegate>

namespace clipmara {

// Draws one history entry: the status dot, the preview cut in the middle, and the meta line with
// the relative time, the badges and the mode. Every row has the same height.
class HistoryRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace clipmara
