#pragma once

#include "app/FilterMode.h"
#include "app/HistoryWindowModel.h"
#include "base/Uuid.h"
#include "ui/history/HistoryRowDelegate.h"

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
class QStackedWidget;
class QToolButton;

namespace clipmara {

class FilterChip;
class HistoryEntry;
class HistoryListModel;
class SymbolLabel;

// The history window's content: search field, filter chips, the entry list (or the empty-state
// message), the clear-all button and the counter. It renders from the history-window model whenever
// the model announces a change; search text, filters, the commands, what each key means and what the
// hint line says live in the model. Typing selects the first match, so Return acts on it.
class HistoryView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int contentWidth = 380;
    static constexpr int contentHeight = 520;
    static constexpr int previewHeight = 132;

    explicit HistoryView(HistoryWindowModel& state, QWidget* parent = nullptr);
    ~HistoryView() override;

    void render();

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
    // What the keys do on this desktop, or the note that an entry could not be pasted.
    QLabel* hintLine() const { return hint; }
    // Mode chips first, in filter order, then one per detected type.
    std::vector<FilterChip*> chips() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildSearchBar();
    QWidget* buildFilterRow();
    QWidget* buildBottomBar();
    QWidget* buildHintLine();
    // Carries out what the key means where it was pressed; false when the key is not the window's.
    bool handleKey(const QKeyEvent& key, bool inList);
    // After a paste: closes; where the paste could not be done here although the desktop can paste,
    // the window stays and says so, the first time.
    void finishPaste(HistoryWindowModel::PasteOutcome outcome);
    void selectRow(int row);
    // The entry Return in the search means: the current one, else the first listed.
    const HistoryEntry* chosenFromSearch() const;
    void renderChips();
    void renderHint();
    // What the keys do, one line per as many keys as fit.
    QString keysHintLines() const;
    void rebuildTypeChips(const std::vector<std::string>& types);
    void pressModeChip(FilterMode mode);
    void pressTypeChip(const std::string& type);
    void showContextMenu(const QPoint& at);
    const HistoryEntry* currentEntry() const;
    void renderPreview();
    void rowClicked(const QModelIndex& index);

    HistoryWindowModel& state;
    std::size_t subscription = 0;
    // Set while a chip makes two model changes, so the view renders once.
    bool changing = false;
    bool stale = true;

    QLineEdit* search = nullptr;
    QToolButton* clearSearch = nullptr;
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
    QLabel* hint = nullptr;
    bool pasteRefusalShown = false;
    bool showingPasteNote = false;
    QPlainTextEdit* preview = nullptr;
    QWidget* previewLine = nullptr;
    std::optional<Uuid> previewId;
    // The row's button the last press in the list was on, to tell a row's buttons from the row.
    HistoryRowDelegate::Button pressedButton = HistoryRowDelegate::Button::none;
    // Relative times age while the window is open.
    QTimer ageTimer;
};

}  // namespace clipmara
