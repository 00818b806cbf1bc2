#pragma once

#include "history/HistoryEntry.h"

#include <QAbstractListModel>

#include <vector>

namespace clipmara {

// The listed entries (newest first) for the history list; rows are drawn by HistoryRowDelegate.
class HistoryListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces the rows; a list equal to the shown one (same entries in the same order) changes nothing.
    void setEntries(std::vector<HistoryEntry> entries);
    const HistoryEntry* entry(const QModelIndex& index) const;
    const std::vector<HistoryEntry>& entries() const { return rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    // The preview as display text, and a spoken description of the whole row for assistive tools.
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<HistoryEntry> rows;
};

}  // namespace clipmara
