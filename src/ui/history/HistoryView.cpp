#include "ui/history/HistoryView.h"

#include "app/HistoryWindowModel.h"
#include "localization/L10n.h"
#include "ui/common/FlowLayout.h"
#include "ui/common/SymbolIcons.h"
#include "ui/history/FilterChip.h"
#include "ui/history/HistoryListModel.h"
#include "ui/history/HistoryRowDelegate.h"
#include "ui/common/HairLine.h"
#include "ui/common/SemanticColors.h"
#include "ui/common/SymbolLabel.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace clipmara {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// Labels take their colour from WindowText and buttons from ButtonText, so setting both lets one
// helper serve either kind.
void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

}  // namespace

HistoryView::HistoryView(HistoryWindowModel& state, QWidget* parent) : QWidget(parent), state(state)
{
    setObjectName(QStringLiteral("ClipmaraHistory"));
    resize(contentWidth, contentHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildSearchBar());
    layout->addWidget(hairLine());
    layout->addWidget(buildFilterRow());
    layout->addWidget(hairLine());

    pages = new QStackedWidget;
    listModel = new HistoryListModel(this);
    listView = new QListView;
    listView->setModel(listModel);
    listView->setItemDelegate(new HistoryRowDelegate(listView));
    listView->setUniformItemSizes(true);
    listView->setFrameShape(QFrame::NoFrame);
    listView->setSelectionMode(QAbstractItemView::SingleSelection);
    listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    listView->setMouseTracking(true);
    listView->viewport()->setAttribute(Qt::WA_Hover);
    listView->viewport()->setAutoFillBackground(false);
    listView->setAutoFillBackground(false);
    listView->setContextMenuPolicy(Qt::CustomContextMenu);
    listView->installEventFilter(this);
    listView->viewport()->installEventFilter(this);
    connect(listView, &QListView::clicked, this, &HistoryView::rowClicked);
    connect(listView, &QListView::customContextMenuRequested, this, &HistoryView::showContextMenu);
    pages->addWidget(listView);

    auto* empty = new QWidget;
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->setSpacing(8);
    emptyIcon = new SymbolLabel(28, 40);
    emptyText = new QLabel;
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setFont(SemanticColors::sized(emptyText->font(), 13));
    setTextColor(emptyText, SemanticColors::secondary(palette()));
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(emptyIcon, 0, Qt::AlignHCenter);
    emptyLayout->addWidget(emptyText, 0, Qt::AlignHCenter);
    emptyLayout->addStretch(1);
    pages->addWidget(empty);
    layout->addWidget(pages, 1);

    preview = new QPlainTextEdit;
    preview->setObjectName(QStringLiteral("preview"));
    preview->setReadOnly(true);
    preview->setFrameShape(QFrame::NoFrame);
    preview->setFixedHeight(previewHeight);
    preview->setFont(SemanticColors::sized(QFontDatabase::systemFont(QFontDatabase::FixedFont), 12));
    preview->setFocusPolicy(Qt::ClickFocus);
    preview->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    preview->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    preview->hide();
    previewLine = hairLine();
    previewLine->hide();
    layout->addWidget(previewLine);
    layout->addWidget(preview);
    layout->addWidget(buildHintLine());
    connect(listView->selectionModel(), &QItemSelectionModel::currentChanged, this, &HistoryView::renderPreview);

    layout->addWidget(hairLine());
    layout->addWidget(buildBottomBar());

    setTabOrder(search, listView);
    ageTimer.setInterval(30000);
    connect(&ageTimer, &QTimer::timeout, listView->viewport(), qOverload<>(&QWidget::update));
    subscription = state.changes().subscribe([this] {
        stale = true;
        if (!changing && isVisible())
            render();
    });
    render();
}

HistoryView::~HistoryView()
{
    state.changes().unsubscribe(subscription);
}

QWidget* HistoryView::buildSearchBar()
{
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(8);
    auto* glass = new SymbolLabel(16, 18);
    glass->setSymbol(QStringLiteral("magnifyingglass"), SemanticColors::secondary(palette()));
    search = new QLineEdit;
    search->setFrame(false);
    search->setFont(SemanticColors::sized(search->font(), 14));
    search->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = search->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    search->setPalette(palette);
    search->installEventFilter(this);
    connect(search, &QLineEdit::textEdited, this, [this](const QString& value) {
        state.setSearchText(value.toStdString());
        // What Return copies is the best match, shown selected with its text below.
        selectRow(0);
    });
    clearSearch = new QToolButton;
    clearSearch->setAutoRaise(true);
    clearSearch->setIcon(
        SymbolIcons::icon(QStringLiteral("xmark.circle.fill"), SemanticColors::secondary(this->palette())));
    clearSearch->setIconSize(QSize(12, 12));
    clearSearch->setAccessibleName(QStringLiteral("Clear search"));
    clearSearch->setCursor(Qt::ArrowCursor);
    connect(clearSearch, &QToolButton::clicked, this, [this] {
        state.setSearchText("");
        search->setFocus();
    });
    layout->addWidget(glass);
    layout->addWidget(search, 1);
    layout->addWidget(clearSearch);
    return bar;
}

QWidget* HistoryView::buildFilterRow()
{
    // The chips take as many lines as they need: none is ever out of sight.
    chipRow = new QWidget;
    chipRow->setObjectName(QStringLiteral("chips"));
    chipRow->setAutoFillBackground(false);
    auto* layout = new FlowLayout(chipRow, 5);
    layout->setContentsMargins(14, 8, 14, 8);
    for (const FilterMode mode : FilterMode::allCases()) {
        auto* chip = new FilterChip(FilterChip::Kind::mode);
        connect(chip, &FilterChip::clicked, this, [this, mode] { pressModeChip(mode); });
        layout->addWidget(chip);
        // Chips are stored in the order of FilterMode::allCases(), and renderChips() finds the
        // mode of a chip by its index alone.
        modeChips.push_back(chip);
    }
    return chipRow;
}

QWidget* HistoryView::buildBottomBar()
{
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(14, 8, 14, 8);
    clearAll = new QPushButton;
    clearAll->setFlat(true);
    clearAll->setFont(SemanticColors::sized(clearAll->font(), 11));
    setTextColor(clearAll, SemanticColors::secondary(palette()));
    connect(clearAll, &QPushButton::clicked, this, &HistoryView::openClearConfirmation);
    counterLabel = new QLabel;
    counterLabel->setFont(SemanticColors::sized(counterLabel->font(), 10));
    setTextColor(counterLabel, SemanticColors::withOpacity(SemanticColors::secondary(palette()), 0.6));
    layout->addWidget(clearAll);
    layout->addStretch(1);
    layout->addWidget(counterLabel);
    return bar;
}

QWidget* HistoryView::buildHintLine()
{
    hint = new QLabel;
    hint->setObjectName(QStringLiteral("keysHint"));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    hint->setContentsMargins(14, 4, 14, 0);
    hint->setFont(SemanticColors::sized(hint->font(), 10));
    setTextColor(hint, SemanticColors::secondary(palette()));
    return hint;
}

void HistoryView::render()
{
    stale = false;
    const std::vector<HistoryEntry> listed = state.filteredEntries();
    const bool searching = !state.searchText().empty();

    const QString wanted = text(state.searchText());
    if (search->text() != wanted)
        search->setText(wanted);
    search->setPlaceholderText(text(L10n::historySearchPlaceholder()));
    search->setAccessibleName(search->placeholderText());
    clearSearch->setVisible(searching);

    renderChips();

    const int currentRow = listView->currentIndex().row();
    listModel->setEntries(listed);
    if (currentRow >= 0 && !listView->currentIndex().isValid() && !listed.empty())
        listView->setCurrentIndex(listModel->index(std::min<int>(currentRow, static_cast<int>(listed.size()) - 1)));
    listView->viewport()->update();
    listView->setAccessibleName(text(L10n::Menu::text(L10n::MenuText::clipboardHistory)));
    renderPreview();
    if (listed.empty()) {
        emptyIcon->setSymbol(searching ? QStringLiteral("magnifyingglass") : QStringLiteral("tray"),
            SemanticColors::withOpacity(SemanticColors::secondary(palette()), 0.5));
        emptyText->setText(text(searching ? L10n::historyNoMatch() : L10n::historyEmpty()));
        pages->setCurrentIndex(1);
    } else {
        pages->setCurrentIndex(0);
    }

    clearAll->setText(text(L10n::confirmClearOK()));
    clearAll->setAccessibleName(clearAll->text());
    // While another Clipmara holds the file a clear could not reach it: say why instead of pretending.
    clearAll->setEnabled(state.canChange());
    clearAll->setToolTip(state.canChange() ? QString() : text(L10n::historyClearUnavailable()));
    clearAll->setAccessibleDescription(clearAll->toolTip());
    counterLabel->setText(
        QStringLiteral("%1 / %2 %3").arg(listed.size()).arg(state.entryCount()).arg(text(L10n::historyEntriesLabel())));
    counterLabel->setAccessibleName(counterLabel->text());
    renderHint();
}

void HistoryView::renderHint()
{
    hint->setText(showingPasteNote ? text(L10n::historyPasteUnavailable()) : keysHintLines());
    setTextColor(hint, showingPasteNote ? SemanticColors::orange() : SemanticColors::secondary(palette()));
    hint->setAccessibleName(hint->text());
}

QString HistoryView::keysHintLines() const
{
    // A line breaks only between two keys, never within what one key does: in Chinese and Japanese
    // a line may break between any two characters, so the lines are laid out here.
    const QMargins margins = hint->contentsMargins();
    const int room = (hint->width() > margins.left() + margins.right() ? hint->width() : contentWidth) -
        margins.left() - margins.right();
    const QFontMetrics metrics(hint->font());
    const QString separator = QStringLiteral(" \u00B7 ");
    QStringList lines;
    QString line;
    for (const HistoryWindowModel::HintPart& part : state.keysHint()) {
        const QString piece = text(part.keys) + QChar(0x00A0) + text(part.action);
        const QString longer = line.isEmpty() ? piece : line + separator + piece;
        // Room left for the mark that ends a line when another follows.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer + QStringLiteral(" \u00B7")) > room) {
            lines << line + QStringLiteral(" \u00B7");
            line = piece;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

void HistoryView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    renderHint();
}

void HistoryView::renderChips()
{
    const auto& type = state.filterByType();
    for (std::size_t i = 0; i < modeChips.size(); ++i) {
        const FilterMode mode = FilterMode::allCases()[i];
        modeChips[i]->setText(text(HistoryWindowModel::chipLabel(mode)));
        modeChips[i]->setAccessibleName(modeChips[i]->text());
        // While a type filter is set no mode chip is shown selected, whatever mode the model
        // holds.
        modeChips[i]->setSelected(!type && state.filterMode() == mode);
    }
    const std::vector<std::string> types = state.allDetectedTypes();
    // Rebuilt only when the set of types changes; otherwise the chips stay, along with the
    // keyboard focus one of them may have.
    if (types != shownTypes)
        rebuildTypeChips(types);
    for (std::size_t i = 0; i < typeChips.size(); ++i)
        typeChips[i]->setSelected(type && *type == shownTypes[i]);
}

void HistoryView::rebuildTypeChips(const std::vector<std::string>& types)
{
    // A deleted chip leaves the layout by itself.
    for (FilterChip* chip : typeChips)
        delete chip;
    typeChips.clear();
    // shownTypes and typeChips run in parallel: renderChips() takes the type of chip i from
    // shownTypes[i], so both must be replaced together.
    shownTypes = types;
    for (const std::string& type : types) {
        auto* chip = new FilterChip(FilterChip::Kind::type, chipRow);
        chip->setText(text(type));
        chip->setAccessibleName(chip->text());
        connect(chip, &FilterChip::clicked, this, [this, type] { pressTypeChip(type); });
        chipRow->layout()->addWidget(chip);
        typeChips.push_back(chip);
    }
    chipRow->updateGeometry();
}

std::vector<FilterChip*> HistoryView::chips() const
{
    std::vector<FilterChip*> all = modeChips;
    all.insert(all.end(), typeChips.begin(), typeChips.end());
    return all;
}

void HistoryView::pressModeChip(FilterMode mode)
{
    // The two setters can each send a change notice. The flag keeps the first from rendering the
    // new mode together with the old type; one render() follows when both are set.
    changing = true;
    state.setFilterMode(mode);
    state.setFilterByType(std::nullopt);
    changing = false;
    render();
}

void HistoryView::pressTypeChip(const std::string& type)
{
    // Read before the filter changes, since it decides the direction: pressing the chip of the
    // type already filtered by removes the filter, and any other type chip replaces it. In both
    // cases the mode goes back to all.
    const bool selected = state.filterByType() == type;
    changing = true;
    state.setFilterByType(selected ? std::nullopt : std::optional<std::string>(type));
    state.setFilterMode(FilterMode::all);
    changing = false;
    render();
}

void HistoryView::finishPaste(HistoryWindowModel::PasteOutcome outcome)
{
    // Where this desktop cannot paste at all the hint line said Return copies. Where it can and
    // this time could not, that is said once; from then on the user knows.
    if (outcome == HistoryWindowModel::PasteOutcome::pasted || !state.canPaste() || pasteRefusalShown) {
        close();
        return;
    }
    pasteRefusalShown = true;
    showingPasteNote = true;
    renderHint();
}

QMessageBox* HistoryView::openClearConfirmation()
{
    auto* box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QStringLiteral("Clipmara"));
    box->setIcon(QMessageBox::Warning);
    box->setText(text(L10n::confirmClearTitle()));
    box->setInformativeText(text(state.clearQuestion()));
    box->setTextFormat(Qt::PlainText);
    box->setAccessibleName(box->text());
    QPushButton* cancel = box->addButton(text(L10n::confirmClearCancel()), QMessageBox::RejectRole);
    QPushButton* confirm = box->addButton(text(L10n::confirmClearOK()), QMessageBox::DestructiveRole);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    connect(confirm, &QPushButton::clicked, this, [this] {
        // Refused while another Clipmara holds the file: the window shows why.
        if (!state.clearAll())
            render();
    });
    box->open();
    return box;
}

bool HistoryView::showsEmptyState() const
{
    return pages->currentIndex() == 1;
}

const HistoryEntry* HistoryView::currentEntry() const
{
    // Null when no row is current. Otherwise it points into the list model and holds only until
    // the rows are replaced.
    return listModel->entry(listView->currentIndex());
}

void HistoryView::renderPreview()
{
    const HistoryEntry* entry = currentEntry();
    preview->setVisible(entry != nullptr);
    previewLine->setVisible(entry != nullptr);
    if (!entry) {
        previewId.reset();
        return;
    }
    const bool sameEntry = previewId && *previewId == entry->id();
    const QString whole = text(entry->text());
    if (!sameEntry || preview->toPlainText() != whole) {
        preview->setPlainText(whole);
        previewId = entry->id();
    }
    preview->setAccessibleName(whole.left(200));

    // Every match of the search is marked; the first one is scrolled into view.
    const QString needle = text(state.searchText()).trimmed();
    QList<QTextEdit::ExtraSelection> marks;
    if (!needle.isEmpty()) {
        QTextCharFormat mark;
        mark.setBackground(SemanticColors::withOpacity(SemanticColors::orange(), 0.35));
        for (QTextCursor found = preview->document()->find(needle); !found.isNull();
             found = preview->document()->find(needle, found))
            marks.append({found, mark});
    }
    preview->setExtraSelections(marks);
    if (!marks.isEmpty()) {
        QTextCursor first = marks.front().cursor;
        first.clearSelection();
        preview->setTextCursor(first);
        preview->ensureCursorVisible();
    } else if (!sameEntry) {
        preview->moveCursor(QTextCursor::Start);
    }
}

void HistoryView::rowClicked(const QModelIndex& index)
{
    const HistoryEntry* entry = listModel->entry(index);
    if (!entry)
        return;
    switch (pressedButton) {
    case HistoryRowDelegate::Button::remove:
        state.remove(entry->id());
        break;
    case HistoryRowDelegate::Button::pin:
        state.togglePin(*entry);
        break;
    case HistoryRowDelegate::Button::copy:
    case HistoryRowDelegate::Button::none:
        state.copy(*entry);
        break;
    }
}

void HistoryView::showContextMenu(const QPoint& at)
{
    const HistoryEntry* entry = listModel->entry(listView->indexAt(at));
    if (!entry)
        return;
    const HistoryEntry chosen = *entry;
    QMenu menu(this);
    connect(menu.addAction(text(L10n::historyCopyText())), &QAction::triggered, this,
        [this, chosen] { state.copy(chosen); });
    // Pasted where the desktop can paste into the window the user came from, else copied.
    connect(menu.addAction(text(state.canPaste() ? L10n::historyPastePlainText() : L10n::historyCopyPlainText())),
        &QAction::triggered, this, [this, chosen] { finishPaste(state.pastePlainText(chosen)); });
    connect(menu.addAction(text(chosen.isPinned() ? L10n::historyUnpin() : L10n::historyPin())), &QAction::triggered,
        this, [this, chosen] { state.togglePin(chosen); });
    menu.addSeparator();
    connect(menu.addAction(text(L10n::historyDeleteEntry())), &QAction::triggered, this,
        [this, chosen] { state.remove(chosen.id()); });
    menu.exec(listView->viewport()->mapToGlobal(at));
}

void HistoryView::selectRow(int row)
{
    // A row out of range is ignored, so the search field can ask for row 0 even when nothing
    // matched.
    if (row < 0 || row >= listModel->rowCount())
        return;
    const QModelIndex index = listModel->index(row);
    listView->setCurrentIndex(index);
    listView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    listView->scrollTo(index);
}

const HistoryEntry* HistoryView::chosenFromSearch() const
{
    const HistoryEntry* entry = currentEntry();
    // Falls back to the first row when none is current. With an empty list that index is invalid
    // and the result is null.
    return entry ? entry : listModel->entry(listModel->index(0));
}

namespace {

HistoryWindowModel::KeyPress keyPress(const QKeyEvent& key)
{
    using Key = HistoryWindowModel::Key;
    const Qt::KeyboardModifiers held = key.modifiers();
    HistoryWindowModel::KeyPress press{Key::other, held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier),
        held.testFlag(Qt::AltModifier), 0};
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press.key = Key::returnKey;
        break;
    case Qt::Key_Up:
        press.key = Key::up;
        break;
    case Qt::Key_Down:
        press.key = Key::down;
        break;
    case Qt::Key_Escape:
        press.key = Key::escape;
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        press.key = Key::deleteKey;
        break;
    case Qt::Key_P:
        press.key = Key::letterP;
        break;
    default:
        if (key.key() >= Qt::Key_1 && key.key() <= Qt::Key_9) {
            press.key = Key::digit;
            press.digit = key.key() - Qt::Key_0;
        }
        break;
    }
    return press;
}

}  // namespace

bool HistoryView::handleKey(const QKeyEvent& key, bool inList)
{
    using Command = HistoryWindowModel::Command;
    const HistoryWindowModel::KeyPress press = keyPress(key);
    const HistoryEntry* entry = inList ? currentEntry() : chosenFromSearch();
    const HistoryWindowModel::Situation situation{
        inList ? HistoryWindowModel::Focus::list : HistoryWindowModel::Focus::search, entry != nullptr,
        static_cast<std::size_t>(listModel->rowCount()), listView->currentIndex().row() <= 0};
    switch (HistoryWindowModel::commandFor(press, situation)) {
    case Command::unhandled:
        return false;
    case Command::swallow:
        return true;
    case Command::pasteAndClose:
        finishPaste(state.paste(*entry));
        return true;
    case Command::copyAndClose:
        state.copy(*entry);
        close();
        return true;
    case Command::pastePlainTextAndClose:
        finishPaste(state.pastePlainText(*entry));
        return true;
    case Command::pasteRow:
        if (const HistoryEntry* row = listModel->entry(listModel->index(press.digit - 1))) {
            // A copy, as the entry may go from the list as it is recorded again.
            const HistoryEntry picked = *row;
            selectRow(press.digit - 1);
            finishPaste(state.paste(picked));
        }
        return true;
    case Command::togglePin: {
        const HistoryEntry chosen = *entry;
        state.togglePin(chosen);
        return true;
    }
    case Command::removeEntry:
        state.remove(entry->id());
        return true;
    case Command::toList:
        listView->setFocus(Qt::TabFocusReason);
        // The row Return would paste is the one shown selected, also when it was current already.
        selectRow(listView->currentIndex().isValid() ? listView->currentIndex().row() : 0);
        return true;
    case Command::toSearch:
        search->setFocus(Qt::BacktabFocusReason);
        return true;
    case Command::close:
        close();
        return true;
    }
    return false;
}

bool HistoryView::eventFilter(QObject* watched, QEvent* event)
{
    // The button is the one under the press: selecting the row may show the preview and a scroll
    // bar, which moves the row's buttons before the click ends.
    if (listView && watched == listView->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex row = listView->indexAt(at);
        pressedButton = row.isValid() ? HistoryRowDelegate::buttonAt(listView->visualRect(row), at)
                                      : HistoryRowDelegate::Button::none;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if ((watched == listView || watched == search) && handleKey(key, watched == listView))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HistoryView::keyPressEvent(QKeyEvent* event)
{
    // Catches Escape when the focus is on a chip or a button, whose unused keys travel up to this
    // widget; the list and the search field deal with it in their own key handlers.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HistoryView::mousePressEvent(QMouseEvent* event)
{
    // Dragging an empty part of the window moves it.
    if (event->button() == Qt::LeftButton && windowHandle() && isWindow())
        windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

void HistoryView::showEvent(QShowEvent* event)
{
    // Catches up on changes that arrived while the window was hidden, when the subscription only
    // set the mark.
    if (stale)
        render();
    ageTimer.start();
    search->setFocus(Qt::ActiveWindowFocusReason);
    QWidget::showEvent(event);
}

void HistoryView::hideEvent(QHideEvent* event)
{
    // A hidden window has no times to keep current, so the timer runs only between showing and
    // hiding.
    ageTimer.stop();
    if (showingPasteNote) {
        // The next opening starts with the usual key hint again.
        showingPasteNote = false;
        renderHint();
    }
    QWidget::hideEvent(event);
}

}  // namespace clipmara
