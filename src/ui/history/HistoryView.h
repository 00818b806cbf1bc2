#pragma once

#include "app/FilterMode.h"
#include "base/Uuid.h"

#include <QTimer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace clipmara {

class ClipboardWriter;
class FilterChip;
class HistoryEntry;
class HistoryListModel;
class HistoryWindowModel;
class SymbolLabel;

// The history window's content: search field, filter chips, the entry list (or the empty-state
// message), the clear-all button and the counter. It renders from the history-window model whenever
// the model announces a change; search text and filters live in the model.
class HistoryView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int contentWidth = 380;
    static constexpr int contentHeight = 520;
    static constexpr int previewHeight = 132;

    HistoryView(HistoryWindowModel& state, ClipboardWriter& writer, QWidget* parent = nullptr);
    ~HistoryView() override;

    void render();

    // Puts the entry's whole text on the clipboard; the monitor sees it as a new copy.
    void copyEntry(const HistoryEntry& entry);
    // Removes every entry with the id and saves.
    void deleteEntry(const Uuid& id);
    // Asks, over the window, whether to remove all entries.
    QMessageBox* openClearConfirmation();

    QLineEdit* searchField() const { return search; }
    QListView* list() const { return listView; }
    const HistoryListModel& model() const { return *listModel; }
    QLabel* counter() const { return counterLabel; }
    // The selected entry's whole text, with the search matches marked; hidden without a selection.
    QPlainTextEdit* previewPane() const { return preview; }
    QLabel* emptyMessage() const { return emptyText; }
    bool showsEmptyState() const;
    QPushButton* clearButton() const { return clearAll; }
    // Mode chips first, in filter order, then one per detected type.
    std::vector<FilterChip*> chips() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildSearchBar();
    QWidget* buildFilterRow();
    QWidget* buildBottomBar();
    void renderChips();
    void rebuildTypeChips(const std::vector<std::string>& types);
    void pressModeChip(FilterMode mode);
    void pressTypeChip(const std::string& type);
    void showContextMenu(const QPoint& at);
    const HistoryEntry* currentEntry() const;
    void renderPreview();
    void rowClicked(const QModelIndex& index);

    HistoryWindowModel& state;
    ClipboardWriter& writer;
    std::size_t subscription = 0;
    // Set while a chip makes two model changes, so the view renders once.
    bool changing = false;
    bool stale = true;

    QLineEdit* search = nullptr;
    QToolButton* clearSearch = nullptr;
    QScrollArea* filterArea = nullptr;
    QWidget* chipRow = nullptr;
    std::vector<FilterChip*> modeChips;
    std::vector<FilterChip*> typeChips;
    std::vector<std::string> shownTypes;
    QStackedWidget* pages = nullptr;
    QListView* listView = nullptr;
    HistoryListModel* listModel = nullptr;
    SymbolLabel* emptyIcon = nullptr;
    QLabel* emptyText = nullptr;
    QPushButton* clearAll = nullptr;
    QLabel* counterLabel = nullptr;
    QPlainTextEdit* preview = nullptr;
    QWidget* previewLine = nullptr;
    std::optional<Uuid> previewId;
    // Where the last click in the list ended, to tell a row's buttons from the row.
    QPoint lastRelease;
    // Relative times age while the window is open.
    QTimer ageTimer;
};

}  // namespace clipmara
