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

    // The first rows, which show their number: Alt and that digit pastes them.
    static constexpr int quickPicks = 9;

    // Replaces the rows; a list of the same entries in the same order changes only what they show.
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
