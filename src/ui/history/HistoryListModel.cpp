#include "ui/history/HistoryListModel.h"

#include "app/HistoryWindowModel.h"

#include "localization/L10n.h"

#include <algorithm>

namespace clipmara {

void HistoryListModel::setEntries(std::vector<HistoryEntry> entries)
{
    const bool same = std::equal(rows.begin(), rows.end(), entries.begin(), entries.end(),
        [](const HistoryEntry& a, const HistoryEntry& b) { return a.id() == b.id(); });
    if (same) {
        // The same entries in the same places, some perhaps pinned or stamped anew: the selection stays.
        const bool changed = !std::equal(
            rows.begin(), rows.end(), entries.begin(), entries.end(), [](const HistoryEntry& a, const HistoryEntry& b) {
                return a.isPinned() == b.isPinned() && a.timestamp() == b.timestamp();
            });
        if (changed) {
            rows = std::move(entries);
            emit dataChanged(index(0), index(rowCount() - 1));
        }
        return;
    }
    beginResetModel();
    rows = std::move(entries);
    endResetModel();
}

const HistoryEntry* HistoryListModel::entry(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= rows.size())
        return nullptr;
    // Points into the vector, so it holds only until setEntries() next replaces the rows.
    return &rows[static_cast<std::size_t>(index.row())];
}

int HistoryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QVariant HistoryListModel::data(const QModelIndex& index, int role) const
{
    const HistoryEntry* shown = entry(index);
    if (!shown)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(shown->preview());
    if (role == Qt::AccessibleTextRole) {
        QStringList parts;
        // The number Alt and a digit pastes, said first as it is shown first.
        if (index.row() < quickPicks)
            parts << QString::number(index.row() + 1);
        parts << QString::fromStdString(shown->preview())
              << QString::fromStdString(HistoryWindowModel::relativeTime(*shown));
        if (shown->isPinned())
            parts << QString::fromStdString(HistoryWindowModel::chipLabel(FilterMode::pinned));
        if (shown->detectedType())
            parts << QString::fromStdString(*shown->detectedType());
        if (shown->action())
            parts << QString::fromStdString(*shown->action());
        if (shown->detectedType() && !shown->isIntentFulfilled())
            parts << QString::fromStdString(L10n::historyNotActed());
        parts << QString::fromStdString(shown->mode());
        return parts.join(QStringLiteral(", "));
    }
    return {};
}

}  // namespace clipmara
