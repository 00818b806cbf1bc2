#include "app/ClipboardWriter.h"
#include "app/HistoryWindowModel.h"
#include "ui/history/FilterChip.h"
#include "ui/history/HistoryListModel.h"
#include "ui/history/HistoryRowDelegate.h"
#include "ui/history/HistoryView.h"
#include "ui/history/HistoryWindowController.h"
#include "ports/PasteTarget.h"
#include "ui/common/SymbolLabel.h"

#include "history/HistoryFile.h"
#include "history/HistoryStore.h"
#include "localization/DetectionTexts.h"
#include "localization/HistoryWindowTexts.h"
#include "history/TemporaryDirectory.h"
#include "fakes/ManualScheduler.h"
#include "fakes/MemoryClipboard.h"
#include "fakes/MemoryPasteTarget.h"
#include "platform/qt/SettingsPreferences.h"

#include "ScopedLanguage.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace clipmara;
using clipmara::testing::ScopedLanguage;
using clipmara::testing::TemporaryDirectory;

namespace {

class HistoryViewTest : public ::testing::Test {
protected:
    ScopedLanguage language{"english"};
    TemporaryDirectory directory;
    ManualScheduler scheduler;
    MemoryClipboard clipboard{scheduler};
    ClipboardWriter writer{clipboard};
    HistoryStore store{HistoryLocation{directory.path / "Clipmara" / "history.json", false}, HistoryTime::now,
        [](ContentKind kind) { return L10n::Detected::text(kind); }};
    MemoryPasteTarget pasteTarget;
    HistoryWindowModel state{store, writer};
    HistoryWindowModel pasting{store, writer, &pasteTarget};

    void SetUp() override
    {
        // Oldest first: the window lists them newest first.
        store.addEntry("https://apple.com/a", PasteMode::cuewise, ContentKind::url);
        // No detected kind here nor for the apple sentence, which leaves three entries that count
        // as detected: two URLs and a color.
        store.addEntry("first line\nsecond line", PasteMode::plainText, std::nullopt);
        store.addEntry("#FF8000", PasteMode::cuewise, ContentKind::color);
        store.addEntry("an apple a day", PasteMode::cuewise, std::nullopt);
        store.addEntry("https://example.org", PasteMode::cuewise, ContentKind::url);
        // Called after the last addEntry because it concerns the latest entry. The two oldest
        // entries stay unfulfilled, which a later test relies on.
        store.markLastIntentFulfilled("Open in Browser");
    }

    // Reads the view's own model, so the result is what passes the current filters, in display
    // order, and not the store's oldest-first list.
    std::vector<std::string> listed(const HistoryView& view)
    {
        std::vector<std::string> texts;
        for (const HistoryEntry& entry : view.model().entries())
            texts.push_back(entry.text());
        return texts;
    }

    // Finds a chip by its visible label, so the label must be in the language the view was built
    // in. A kind with no entries has no chip and gives null.
    FilterChip* chip(const HistoryView& view, const QString& label)
    {
        for (FilterChip* chip : view.chips())
            if (chip->text() == label)
                return chip;
        return nullptr;
    }

    // Gives a list, not a single chip, so that a test can tell one selected chip from several or
    // from none.
    QStringList selectedChips(const HistoryView& view)
    {
        QStringList selected;
        for (FilterChip* chip : view.chips())
            if (chip->isSelected())
                selected << chip->text();
        return selected;
    }

    // A box that is closed but not yet deleted would still be among the window's children, so
    // visibility decides which one is open.
    QMessageBox* openBox(const QWidget& window)
    {
        for (QMessageBox* box : window.findChildren<QMessageBox*>())
            if (box->isVisible())
                return box;
        return nullptr;
    }

    // Shows what has reached the disk. The flush writes out a pending save first; without it the
    // file could lag behind the store. A file that does not decode makes value() throw and fails
    // the test.
    std::vector<HistoryEntry> fileContents()
    {
        store.flush();
        return HistoryFile::decode(clipmara::testing::readFile(store.fileURL())).value();
    }
};

TEST_F(HistoryViewTest, ListsNewestFirstWithCounterAndSearchesOnEveryKeystroke)
{
    HistoryView view(state);
    view.show();
    EXPECT_EQ(view.focusWidget(), view.searchField());
    EXPECT_EQ(listed(view).front(), "https://example.org");
    EXPECT_EQ(view.counter()->text(), "5 / 5 entries");

    QTest::keyClicks(view.searchField(), " APP");
    EXPECT_EQ(state.searchText(), " APP");
    EXPECT_EQ(listed(view), (std::vector<std::string>{"an apple a day", "https://apple.com/a"}));
    EXPECT_EQ(view.counter()->text(), "2 / 5 entries");

    QTest::keyClicks(view.searchField(), "zzz");
    EXPECT_TRUE(view.showsEmptyState());
    EXPECT_EQ(view.emptyMessage()->text(), "No matching entries");
    EXPECT_EQ(view.counter()->text(), "0 / 5 entries");

    auto* clear = view.findChild<QToolButton*>();
    ASSERT_TRUE(clear && clear->isVisible());
    clear->click();
    EXPECT_EQ(state.searchText(), "");
    EXPECT_EQ(view.searchField()->text(), "");
    EXPECT_FALSE(clear->isVisible());
    EXPECT_EQ(listed(view).size(), 5u);
}

TEST_F(HistoryViewTest, ChipSelectionRules)
{
    HistoryView view(state);
    view.show();
    EXPECT_EQ(selectedChips(view), QStringList{"All"});
    ASSERT_NE(chip(view, "Color"), nullptr);
    ASSERT_NE(chip(view, "URL"), nullptr);

    chip(view, "Detected")->click();
    EXPECT_EQ(selectedChips(view), QStringList{"Detected"});
    EXPECT_EQ(listed(view).size(), 3u);

    // A type chip resets the mode to all; pressing it again clears the type.
    chip(view, "URL")->click();
    EXPECT_EQ(state.filterMode(), FilterMode::all);
    EXPECT_EQ(state.filterByType(), "URL");
    EXPECT_EQ(selectedChips(view), QStringList{"URL"});
    EXPECT_EQ(listed(view), (std::vector<std::string>{"https://example.org", "https://apple.com/a"}));
    chip(view, "URL")->click();
    EXPECT_FALSE(state.filterByType());
    EXPECT_EQ(selectedChips(view), QStringList{"All"});

    // A mode chip clears the type filter.
    chip(view, "Color")->click();
    chip(view, "Plain")->click();
    EXPECT_FALSE(state.filterByType());
    EXPECT_EQ(selectedChips(view), QStringList{"Plain"});
    EXPECT_EQ(listed(view), std::vector<std::string>{"first line\nsecond line"});

    // A type that is gone leaves no chip selected, and the list stays filtered by it.
    chip(view, "Color")->click();
    store.setEntries({});
    store.save();
    EXPECT_TRUE(selectedChips(view).isEmpty());
    store.addEntry("plain words", PasteMode::cuewise, std::nullopt);
    store.addEntry("#00FF00", PasteMode::cuewise, ContentKind::color);
    EXPECT_EQ(listed(view), std::vector<std::string>{"#00FF00"});
    EXPECT_EQ(selectedChips(view), QStringList{"Color"});
}

TEST_F(HistoryViewTest, AChipThatExcludesEverythingShowsTheEmptyHistoryMessage)
{
    store.setEntries({store.entries()[0], store.entries()[1]});
    HistoryView view(state);
    view.show();
    chip(view, "Fulfilled")->click();
    EXPECT_TRUE(view.showsEmptyState());
    EXPECT_EQ(view.emptyMessage()->text(), "No history yet");
    EXPECT_EQ(view.findChildren<SymbolLabel*>().back()->symbol(), "tray");
    EXPECT_EQ(view.counter()->text(), "0 / 2 entries");
}

TEST_F(HistoryViewTest, ClickReturnAndDeleteWorkOnTheRow)
{
    HistoryView view(state);
    view.resize(380, 520);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QModelIndex multiLine = view.model().index(3);
    ASSERT_EQ(view.model().entry(multiLine)->text(), "first line\nsecond line");
    QTest::mouseClick(view.list()->viewport(), Qt::LeftButton, {}, view.list()->visualRect(multiLine).center());
    ASSERT_FALSE(clipboard.writes().empty());
    EXPECT_EQ(clipboard.writes().back(), "first line\nsecond line");
    EXPECT_TRUE(view.isVisible());

    view.list()->setFocus();
    view.list()->setCurrentIndex(view.model().index(0));
    QTest::keyClick(view.list(), Qt::Key_Return);
    EXPECT_EQ(clipboard.writes().back(), "https://example.org");
    // Return is a choice made: the window goes.
    EXPECT_FALSE(view.isVisible());
    view.show();

    const Uuid removed = view.model().entries()[0].id();
    QTest::keyClick(view.list(), Qt::Key_Delete);
    EXPECT_EQ(store.entries().size(), 4u);
    EXPECT_EQ(view.counter()->text(), "4 / 4 entries");
    const auto saved = fileContents();
    EXPECT_EQ(saved.size(), 4u);
    for (const HistoryEntry& entry : saved)
        EXPECT_FALSE(entry.id() == removed);
    // The selection stays in place for the next key.
    EXPECT_EQ(view.list()->currentIndex().row(), 0);

    state.remove(store.entries().front().id());
    EXPECT_EQ(fileContents().front().text(), "first line\nsecond line");
}

TEST_F(HistoryViewTest, ALongEntryHeldOnDiskIsCopiedBackWhole)
{
    std::string longText = "Long copy\n";
    while (longText.size() < 3 * HistoryEntry::spillSize)
        longText += "Größe " + std::to_string(longText.size()) + "\n";
    store.addEntry(longText, PasteMode::plainText, std::nullopt);
    ASSERT_TRUE(store.entries().back().isTextOnDisk());
    HistoryView view(state);
    view.resize(380, 520);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_EQ(listed(view).front(), longText);
    QTest::mouseClick(
        view.list()->viewport(), Qt::LeftButton, {}, view.list()->visualRect(view.model().index(0)).center());
    ASSERT_FALSE(clipboard.writes().empty());
    EXPECT_EQ(clipboard.writes().back(), longText);
}

TEST_F(HistoryViewTest, TheRowUnderThePointerOrSelectedOffersCopyAndDelete)
{
    HistoryView view(state);
    view.resize(380, 520);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QModelIndex color = view.model().index(2);
    ASSERT_EQ(view.model().entry(color)->text(), "#FF8000");
    const QRect row = view.list()->visualRect(color);
    const QRect copy = HistoryRowDelegate::buttonRect(row, HistoryRowDelegate::Button::copy);
    const QRect remove = HistoryRowDelegate::buttonRect(row, HistoryRowDelegate::Button::remove);
    // Both inside the row, side by side at its right end, apart.
    EXPECT_TRUE(row.contains(copy) && row.contains(remove));
    EXPECT_LT(copy.right(), remove.left());
    EXPECT_GT(copy.left(), row.center().x());

    QTest::mouseClick(view.list()->viewport(), Qt::LeftButton, {}, copy.center());
    EXPECT_EQ(clipboard.writes().back(), "#FF8000");
    EXPECT_EQ(store.entries().size(), 5u);
    const std::size_t writes = clipboard.writes().size();
    // The click selected the row, and the preview it opened below the list may have scrolled it.
    const QRect removeNow =
        HistoryRowDelegate::buttonRect(view.list()->visualRect(color), HistoryRowDelegate::Button::remove);
    QTest::mouseClick(view.list()->viewport(), Qt::LeftButton, {}, removeNow.center());
    EXPECT_EQ(clipboard.writes().size(), writes);  // deleting copies nothing
    EXPECT_EQ(store.entries().size(), 4u);
    for (const HistoryEntry& entry : store.entries())
        EXPECT_NE(entry.text(), "#FF8000");

    // The buttons are drawn on the selected row: its pixels differ from the same row unselected.
    view.list()->clearSelection();
    view.list()->setCurrentIndex(QModelIndex());
    const QRect first = view.list()->visualRect(view.model().index(0));
    const QImage plain = view.list()->viewport()->grab(first).toImage();
    view.list()->setCurrentIndex(view.model().index(0));
    const QImage selected = view.list()->viewport()->grab(first).toImage();
    const QRect buttons = HistoryRowDelegate::buttonRect(first, HistoryRowDelegate::Button::copy)
                              .united(HistoryRowDelegate::buttonRect(first, HistoryRowDelegate::Button::remove))
                              .translated(-first.topLeft());
    EXPECT_NE(plain.copy(buttons), selected.copy(buttons));
}

TEST_F(HistoryViewTest, TheSelectedEntrysWholeTextIsShownWithTheSearchMatchesMarked)
{
    std::string longText;
    for (int line = 1; line <= 41; ++line)
        longText += "line " + std::to_string(line) + (line == 41 ? " the needle" : "") + "\n";
    store.addEntry(longText, PasteMode::plainText, std::nullopt);
    HistoryView view(state);
    view.resize(380, 520);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_FALSE(view.previewPane()->isVisible());

    QTest::keyClicks(view.searchField(), "needle");
    QTest::keyClick(view.searchField(), Qt::Key_Down);
    ASSERT_EQ(view.model().entries().size(), 1u);
    ASSERT_TRUE(view.previewPane()->isVisible());
    EXPECT_EQ(view.previewPane()->toPlainText(), QString::fromStdString(longText));
    const auto marks = view.previewPane()->extraSelections();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks.front().cursor.selectedText(), "needle");
    // Scrolled to the match, far below the first line.
    EXPECT_GT(view.previewPane()->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(
        view.previewPane()->viewport()->rect().contains(view.previewPane()->cursorRect(marks.front().cursor).center()));

    QTest::keyClick(view.list(), Qt::Key_Delete);
    EXPECT_FALSE(view.previewPane()->isVisible());
}

TEST_F(HistoryViewTest, DownFromTheSearchShowsTheRowReturnWouldCopySelected)
{
    HistoryView view(state);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // A row already current but not selected, as a reload can leave it, gets selected too.
    for (const bool currentBefore : {false, true}) {
        view.searchField()->setFocus();
        view.list()->selectionModel()->clear();
        if (currentBefore)
            view.list()->selectionModel()->setCurrentIndex(view.model().index(1), QItemSelectionModel::NoUpdate);
        QTest::keyClick(view.searchField(), Qt::Key_Down);
        const int expected = currentBefore ? 1 : 0;
        EXPECT_EQ(view.list()->currentIndex().row(), expected) << currentBefore;
        EXPECT_TRUE(view.list()->selectionModel()->isSelected(view.model().index(expected))) << currentBefore;
    }
}

TEST_F(HistoryViewTest, TypingSelectsTheFirstMatchAndReturnInTheSearchPastesItAndCloses)
{
    HistoryView view(pasting);
    view.resize(380, 520);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // A row left current from before must not win over the best match.
    view.list()->setCurrentIndex(view.model().index(3));
    view.searchField()->setFocus();
    QTest::keyClicks(view.searchField(), "appl");
    ASSERT_EQ(listed(view), (std::vector<std::string>{"an apple a day", "https://apple.com/a"}));
    EXPECT_EQ(view.list()->currentIndex().row(), 0);
    EXPECT_TRUE(view.list()->selectionModel()->isSelected(view.model().index(0)));
    EXPECT_EQ(view.previewPane()->toPlainText(), "an apple a day");
    // Each further key keeps the first match chosen.
    QTest::keyClicks(view.searchField(), "e.com");
    ASSERT_EQ(listed(view), std::vector<std::string>{"https://apple.com/a"});
    EXPECT_EQ(view.previewPane()->toPlainText(), "https://apple.com/a");

    QTest::keyClick(view.searchField(), Qt::Key_Return);
    ASSERT_FALSE(clipboard.writes().empty());
    EXPECT_EQ(clipboard.writes().back(), "https://apple.com/a");
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(pasteTarget.pasted, 1);

    // Nothing listed: Return copies nothing and the window stays.
    view.show();
    const std::size_t writes = clipboard.writes().size();
    QTest::keyClicks(view.searchField(), "zzz");
    QTest::keyClick(view.searchField(), Qt::Key_Return);
    EXPECT_EQ(clipboard.writes().size(), writes);
    EXPECT_TRUE(view.isVisible());
}

TEST_F(HistoryViewTest, UpAndDownMoveBetweenTheSearchAndTheListAndEscapeCloses)
{
    HistoryView view(pasting);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.searchField()->setFocus();
    const auto press = [&view](Qt::Key key) { QTest::keyClick(view.focusWidget(), key); };
    press(Qt::Key_Down);
    EXPECT_EQ(view.focusWidget(), view.list());
    EXPECT_EQ(view.list()->currentIndex().row(), 0);
    press(Qt::Key_Down);
    EXPECT_EQ(view.list()->currentIndex().row(), 1);
    press(Qt::Key_Up);
    EXPECT_EQ(view.focusWidget(), view.list());
    EXPECT_EQ(view.list()->currentIndex().row(), 0);
    press(Qt::Key_Up);
    EXPECT_EQ(view.focusWidget(), view.searchField());
    // Back down into the list where it was.
    press(Qt::Key_Down);
    EXPECT_EQ(view.focusWidget(), view.list());
    EXPECT_EQ(view.list()->currentIndex().row(), 0);

    for (QWidget* from : {static_cast<QWidget*>(view.list()), static_cast<QWidget*>(view.searchField())}) {
        view.show();
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Escape);
        EXPECT_FALSE(view.isVisible()) << from->metaObject()->className();
    }
    EXPECT_TRUE(clipboard.writes().empty());
}

TEST_F(HistoryViewTest, ReturnPastesShiftReturnCopiesOnlyAndCtrlReturnPastesPlainText)
{
    store.addEntry("  spaced   words  \n\n\n\nend", PasteMode::cuewise, std::nullopt);
    HistoryView view(pasting);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::keyClicks(view.searchField(), "apple");
    QTest::keyClick(view.searchField(), Qt::Key_Return);
    EXPECT_EQ(clipboard.writes().back(), "an apple a day");
    EXPECT_EQ(pasteTarget.pasted, 1);
    EXPECT_FALSE(view.isVisible());

    // From the list: the current row.
    view.show();
    QTest::keyClick(view.searchField(), Qt::Key_Down);
    QTest::keyClick(view.list(), Qt::Key_Down);
    QTest::keyClick(view.list(), Qt::Key_Enter);
    EXPECT_EQ(clipboard.writes().back(), "https://apple.com/a");
    EXPECT_EQ(pasteTarget.pasted, 2);
    EXPECT_FALSE(view.isVisible());

    // Shift: copied, closed, nothing pasted.
    view.show();
    QTest::keyClick(view.searchField(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(clipboard.writes().back(), "https://apple.com/a");
    EXPECT_EQ(pasteTarget.pasted, 2);
    EXPECT_FALSE(view.isVisible());

    // Ctrl: purified as Plain Text mode would, in Cuewise mode all the same.
    view.show();
    view.searchField()->clear();
    QTest::keyClicks(view.searchField(), "spaced");
    QTest::keyClick(view.searchField(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clipboard.writes().back(), "spaced words\n\nend");
    EXPECT_EQ(pasteTarget.pasted, 3);
    EXPECT_FALSE(view.isVisible());
}

TEST_F(HistoryViewTest, TheFirstNineRowsShowTheirNumberAndAltWithTheDigitPastesThatRow)
{
    for (int i = 0; i < 6; ++i)
        store.addEntry("more " + std::to_string(i), PasteMode::cuewise, std::nullopt);
    HistoryView view(pasting);
    view.resize(380, 720);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_EQ(view.model().rowCount(), 11);
    // Said first to assistive tools as it is drawn first; the tenth row has none.
    EXPECT_TRUE(view.model().index(0).data(Qt::AccessibleTextRole).toString().startsWith("1, more 5"));
    EXPECT_TRUE(view.model().index(8).data(Qt::AccessibleTextRole).toString().startsWith("9, "));
    EXPECT_FALSE(view.model().index(9).data(Qt::AccessibleTextRole).toString().startsWith("10"));
    // The number is drawn: the row's left end differs from the same row moved beyond the ninth.
    const QRect first = view.list()->visualRect(view.model().index(0));
    const QRect tenth = view.list()->visualRect(view.model().index(9));
    const QRect numberBox(QPoint(8, 0), QSize(24, first.height()));
    EXPECT_NE(view.list()->viewport()->grab(numberBox.translated(first.topLeft())).toImage(),
        view.list()->viewport()->grab(numberBox.translated(tenth.topLeft())).toImage());

    QTest::keyClick(view.searchField(), Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(clipboard.writes().back(), "more 3");
    EXPECT_EQ(pasteTarget.pasted, 1);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.searchField()->text(), "");

    // In the list too, and by the row as listed, after a search.
    view.show();
    QTest::keyClicks(view.searchField(), "apple");
    QTest::keyClick(view.searchField(), Qt::Key_Down);
    QTest::keyClick(view.list(), Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(clipboard.writes().back(), "https://apple.com/a");
    EXPECT_EQ(pasteTarget.pasted, 2);
    // A row not listed: taken, not typed, nothing done.
    view.show();
    const std::size_t writes = clipboard.writes().size();
    QTest::keyClick(view.searchField(), Qt::Key_7, Qt::AltModifier);
    EXPECT_EQ(clipboard.writes().size(), writes);
    EXPECT_EQ(view.searchField()->text(), "apple");
    EXPECT_TRUE(view.isVisible());
    // A digit alone is typed into the search.
    QTest::keyClick(view.searchField(), Qt::Key_7);
    EXPECT_EQ(view.searchField()->text(), "apple7");
}

TEST_F(HistoryViewTest, WherePastingCannotHappenTheEntryIsCopiedAndTheWindowSaysSo)
{
    pasteTarget.works = false;
    // This desktop can paste, but not this time: said once.
    {
        HistoryView view(pasting);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        const QString hint = view.hintLine()->text();
        EXPECT_TRUE(hint.startsWith(QStringLiteral("Return\u00A0pastes \u00B7 Shift+Return\u00A0copies")))
            << hint.toStdString();
        view.searchField()->setFocus();
        QTest::keyClick(view.searchField(), Qt::Key_Return);
        EXPECT_EQ(clipboard.writes().back(), "https://example.org");
        EXPECT_TRUE(view.isVisible());
        EXPECT_EQ(view.hintLine()->text(), QString::fromStdString(L10n::historyPasteUnavailable()));
        EXPECT_TRUE(view.hintLine()->isVisible());

        // Said; the next time it only copies, and gets out of the way.
        QTest::keyClick(view.searchField(), Qt::Key_Down);
        QTest::keyClick(view.list(), Qt::Key_Down);
        QTest::keyClick(view.list(), Qt::Key_Return);
        EXPECT_EQ(clipboard.writes().back(), "an apple a day");
        EXPECT_FALSE(view.isVisible());
        view.show();
        EXPECT_EQ(view.hintLine()->text(), hint);
    }
    // This desktop cannot paste at all: the hint says Return copies, and it does.
    HistoryView view(state);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QString hint = view.hintLine()->text();
    EXPECT_TRUE(hint.startsWith(QStringLiteral("Return\u00A0copies \u00B7 Ctrl+Return\u00A0copies as")))
        << hint.toStdString();
    EXPECT_FALSE(hint.contains(QStringLiteral("paste")));
    QTest::keyClick(view.searchField(), Qt::Key_Return);
    EXPECT_EQ(clipboard.writes().back(), "https://example.org");
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(pasteTarget.pasted, 0);
}

TEST_F(HistoryViewTest, TheKeysLineSaysBeforehandWhetherShiftReturnPastesHere)
{
    for (const bool offered : {true, false}) {
        pasteTarget.offered = offered;
        HistoryView view(pasting);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        const QString hint = view.hintLine()->text();
        EXPECT_TRUE(
            hint.startsWith(offered ? QStringLiteral("Return\u00A0pastes") : QStringLiteral("Return\u00A0copies")))
            << hint.toStdString();
    }
}

TEST_F(HistoryViewTest, APinButtonCtrlPAndTheMenuPinAndPinnedRowsHaveTheirChip)
{
    HistoryView view(state);
    view.resize(380, 520);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QModelIndex color = view.model().index(2);
    ASSERT_EQ(view.model().entry(color)->text(), "#FF8000");
    const QRect row = view.list()->visualRect(color);
    const QRect pin = HistoryRowDelegate::buttonRect(row, HistoryRowDelegate::Button::pin);
    EXPECT_TRUE(row.contains(pin));
    EXPECT_LT(pin.right(), HistoryRowDelegate::buttonRect(row, HistoryRowDelegate::Button::copy).left());
    const QImage unpinned = view.list()->viewport()->grab(row).toImage();
    QTest::mouseClick(view.list()->viewport(), Qt::LeftButton, {}, pin.center());
    EXPECT_TRUE(clipboard.writes().empty());  // pinning copies nothing
    ASSERT_EQ(store.pinnedCount(), 1u);
    EXPECT_EQ(store.entries()[2].text(), "#FF8000");
    EXPECT_TRUE(store.entries()[2].isPinned());
    // Still the same row, now drawn with its mark, and still selected.
    EXPECT_EQ(view.list()->currentIndex().row(), 2);
    EXPECT_NE(view.list()->viewport()->grab(view.list()->visualRect(color)).toImage(), unpinned);

    // Ctrl+P in the search pins the first match; in the list the current row; again unpins.
    QTest::keyClicks(view.searchField(), "apple");
    QTest::keyClick(view.searchField(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(view.searchField()->text(), "apple");
    EXPECT_EQ(store.pinnedCount(), 2u);
    QTest::keyClick(view.searchField(), Qt::Key_Down);
    QTest::keyClick(view.list(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(store.pinnedCount(), 1u);
    EXPECT_TRUE(store.entries()[2].isPinned());

    chip(view, "Pinned")->click();
    state.setSearchText("");
    EXPECT_EQ(listed(view), std::vector<std::string>{"#FF8000"});
    EXPECT_TRUE(chip(view, "Pinned")->isSelected());
}

TEST_F(HistoryViewTest, EveryChipAndTheKeysLineShowWholeAt380PixelsInEveryLanguage)
{
    for (int kind = 0; kind <= static_cast<int>(ContentKind::jsonContent); ++kind)
        store.addEntry("kind " + std::to_string(kind), PasteMode::cuewise, static_cast<ContentKind>(kind));
    for (const char* choice : {"english", "chinese", "japanese", "french", "german"}) {
        ScopedLanguage scope(choice);
        HistoryView view(pasting);
        view.resize(380, 520);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        const std::vector<FilterChip*> chips = view.chips();
        ASSERT_GE(chips.size(), 14u) << choice;
        std::vector<QRect> frames;
        for (FilterChip* chip : chips) {
            const QRect frame(chip->mapTo(&view, QPoint(0, 0)), chip->size());
            EXPECT_TRUE(chip->isVisible()) << choice << " " << chip->text().toStdString();
            EXPECT_TRUE(view.rect().contains(frame)) << choice << " " << chip->text().toStdString();
            EXPECT_GE(chip->width(), chip->sizeHint().width()) << choice << " " << chip->text().toStdString();
            EXPECT_GE(chip->height(), chip->sizeHint().height()) << choice << " " << chip->text().toStdString();
            // Not hidden under its parent's edge either.
            EXPECT_TRUE(chip->parentWidget()->rect().contains(chip->geometry())) << choice;
            for (const QRect& other : frames)
                EXPECT_FALSE(other.intersects(frame)) << choice << " " << chip->text().toStdString();
            frames.push_back(frame);
        }
        // More than one line of chips, and the list keeps room for rows below them.
        EXPECT_GT(frames.back().top(), frames.front().bottom()) << choice;
        EXPECT_GE(view.list()->height(), 3 * view.list()->visualRect(view.model().index(0)).height()) << choice;

        // The keys line breaks only between keys, each line fits, and every line shows.
        const QLabel* hint = view.hintLine();
        EXPECT_TRUE(hint->isVisible());
        const QRect room = hint->contentsRect();
        const QStringList lines = hint->text().split(QLatin1Char('\n'));
        EXPECT_GE(lines.size(), 2) << choice;
        for (const QString& line : lines) {
            EXPECT_LE(hint->fontMetrics().horizontalAdvance(line), room.width()) << choice << " " << line.toStdString();
            if (&line != &lines.back()) {
                EXPECT_TRUE(line.endsWith(QStringLiteral(" \u00B7"))) << choice << " " << line.toStdString();
            }
        }
        EXPECT_LE(hint->fontMetrics().boundingRect(room, Qt::TextWordWrap, hint->text()).height(), room.height())
            << choice;
    }
}

TEST_F(HistoryViewTest, TypeChipsAndBadgesGroupEntriesByKindInTheCurrentLanguage)
{
    {
        ScopedLanguage german("german");
        store.addEntry("#00FF00", PasteMode::cuewise, ContentKind::color);
    }
    {
        ScopedLanguage chinese("chinese");
        store.addEntry("#0000FF", PasteMode::cuewise, ContentKind::color);
    }
    HistoryView view(state);
    view.show();
    QStringList types;
    for (FilterChip* chip : view.chips())
        types << chip->text();
    EXPECT_EQ(types.mid(static_cast<qsizetype>(FilterMode::allCases().size())), (QStringList{"Color", "URL"}));
    chip(view, "Color")->click();
    EXPECT_EQ(listed(view), (std::vector<std::string>{"#0000FF", "#00FF00", "#FF8000"}));
}

TEST_F(HistoryViewTest, ClearAllAsksWithTheWholeCount)
{
    HistoryView view(state);
    view.show();
    chip(view, "Color")->click();
    view.clearButton()->click();
    QMessageBox* box = openBox(view);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Confirm Clear");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to clear all 5 entries? This cannot be undone.");
    QStringList buttons;
    for (QAbstractButton* button : box->buttons())
        buttons << button->text();
    EXPECT_TRUE(buttons.contains("Cancel"));
    EXPECT_TRUE(buttons.contains("Clear All"));

    for (QAbstractButton* button : box->buttons())
        if (button->text() == "Cancel")
            button->click();
    QTRY_VERIFY(openBox(view) == nullptr);
    EXPECT_EQ(store.entries().size(), 5u);

    view.clearButton()->click();
    box = openBox(view);
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->buttons())
        if (button->text() == "Clear All")
            button->click();
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(fileContents().empty());
    EXPECT_EQ(view.counter()->text(), "0 / 0 entries");

    // An empty history still asks.
    QTRY_VERIFY(openBox(view) == nullptr);
    view.clearButton()->click();
    box = openBox(view);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->informativeText(), "Are you sure you want to clear all 0 entries? This cannot be undone.");
    box->close();
}

TEST_F(HistoryViewTest, ClearAllIsDisabledWithTheReasonWhileAnotherStoreHoldsTheHistory)
{
    const HistoryLocation shared{directory.path / "shared" / "history.json", false};
    auto writer = std::make_unique<HistoryStore>(shared);
    writer->addEntry("the writer's", PasteMode::cuewise, std::nullopt);
    writer->flush();
    auto waiting = std::make_unique<HistoryStore>(shared);
    ASSERT_FALSE(waiting->canWrite());
    const struct {
        const char* choice;
        const char* reason;
    } cases[] = {
        {"english", "Another Clipmara is using this history. Clear All is available once it has quit."},
        {"chinese", "另一个 Clipmara 正在使用此历史记录。它退出后才能清除全部。"},
        {"japanese", "別の Clipmara がこの履歴を使用中です。終了すると「すべて削除」を使えます。"},
        {"french",
            "Un autre Clipmara utilise cet historique. « Tout effacer » sera possible une fois qu'il sera fermé."},
        {"german", "Ein anderes Clipmara verwendet diesen Verlauf. „Alle löschen“ ist möglich, sobald es beendet ist."},
    };
    HistoryWindowModel waitingState(*waiting, this->writer);
    for (const auto& row : cases) {
        ScopedLanguage scope(row.choice);
        HistoryView view(waitingState);
        view.show();
        EXPECT_FALSE(view.clearButton()->isEnabled()) << row.choice;
        EXPECT_EQ(view.clearButton()->toolTip(), QString::fromUtf8(row.reason)) << row.choice;
    }

    // Once the writer has gone, the next attempt takes over and clearing works, in the file too.
    HistoryView view(waitingState);
    view.show();
    QMessageBox* box = view.openClearConfirmation();
    writer.reset();
    for (QAbstractButton* button : box->buttons())
        if (button->text() == "Clear All")
            button->click();
    EXPECT_TRUE(waiting->canWrite());
    EXPECT_TRUE(view.clearButton()->isEnabled());
    EXPECT_TRUE(waiting->entries().empty());
    waiting->flush();
    EXPECT_EQ(clipmara::testing::readFile(waiting->fileURL()), "[]");
}

TEST_F(HistoryViewTest, TextsFollowTheLanguage)
{
    struct Case {
        const char* choice;
        const char* counter;
        const char* empty;
        const char* placeholder;
        const char* clearAll;
        const char* allChip;
    };
    const Case cases[] = {
        {"english", "2 / 7 entries", "No history yet", "Search history...", "Clear All", "All"},
        {"chinese", "2 / 7 条", "暂无历史记录", "搜索历史...", "清除全部", "全部"},
        {"japanese", "2 / 7 件", "履歴はまだありません", "履歴を検索...", "すべて削除", "すべて"},
        {"french", "2 / 7 entrées", "Aucun historique", "Rechercher...", "Tout effacer", "Tout"},
        {"german", "2 / 7 Einträge", "Noch kein Verlauf", "Verlauf durchsuchen...", "Alle löschen", "Alle"},
    };
    store.addEntry("#123456", PasteMode::cuewise, ContentKind::color);
    store.addEntry("one more", PasteMode::plainText, std::nullopt);
    for (const Case& c : cases) {
        ScopedLanguage scope(c.choice);
        state.setFilterByType("Color");
        HistoryView view(state);
        view.show();
        EXPECT_EQ(view.counter()->text(), QString::fromUtf8(c.counter)) << c.choice;
        EXPECT_EQ(view.searchField()->placeholderText(), QString::fromUtf8(c.placeholder));
        EXPECT_EQ(view.clearButton()->text(), QString::fromUtf8(c.clearAll));
        EXPECT_EQ(view.chips().front()->text(), QString::fromUtf8(c.allChip));
        state.setFilterByType("absent");
        EXPECT_EQ(view.emptyMessage()->text(), QString::fromUtf8(c.empty));
        state.setFilterByType(std::nullopt);
    }
}

class HistoryWindowControllerTest : public HistoryViewTest {
protected:
    QString settingsFile = QString::fromStdString((directory.path / "Clipmara.conf").string());
    // Held by pointer so that a test can drop it and read the same file again as a new launch
    // would.
    std::unique_ptr<SettingsPreferences> settings = std::make_unique<SettingsPreferences>(settingsFile);
};

TEST_F(HistoryWindowControllerTest, OneWindowKeptOnCloseAndForgottenByTheMenu)
{
    HistoryWindowController controller(pasting, *settings);
    EXPECT_FALSE(controller.hasVisibleWindow());
    controller.show();
    HistoryView* first = controller.window();
    EXPECT_EQ(pasteTarget.remembered, 1);
    controller.show();
    EXPECT_EQ(controller.window(), first);
    // Already open: the window the user came from is still the one noted.
    EXPECT_EQ(pasteTarget.remembered, 1);
    EXPECT_TRUE(controller.hasVisibleWindow());
    EXPECT_EQ(first->windowTitle(), "Clipmara Clipboard History");
    EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);

    QTest::keyClicks(first->searchField(), "apple");
    QTest::keyClick(first->searchField(), Qt::Key_Escape);
    EXPECT_FALSE(controller.hasVisibleWindow());
    // The same window opens again, on the whole list rather than last time's search.
    controller.show();
    EXPECT_EQ(controller.window(), first);
    EXPECT_EQ(first->searchField()->text(), "");
    EXPECT_EQ(first->model().entries().size(), 5u);

    QTest::keyClicks(first->searchField(), "apple");
    first->chips()[1]->click();  // "Fulfilled"
    controller.show();  // already open: nothing is reset
    EXPECT_EQ(first->searchField()->text(), "apple");
    controller.toggle();
    EXPECT_FALSE(controller.hasVisibleWindow());
    EXPECT_EQ(controller.window(), nullptr);
    // The forgotten window goes now, while its store still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    controller.toggle();
    ASSERT_NE(controller.window(), nullptr);
    // The filters belong to the model and survive a new window; the search starts empty.
    EXPECT_EQ(controller.window()->searchField()->text(), "");
    EXPECT_TRUE(controller.window()->chips()[1]->isSelected());
}

TEST_F(HistoryWindowControllerTest, TheFrameIsRememberedAcrossLaunches)
{
    {
        HistoryWindowController controller(pasting, *settings);
        controller.show();
        controller.window()->setGeometry(140, 90, 420, 560);
        controller.window()->close();
    }
    // What reached the file, read by the next launch.
    settings.reset();
    settings = std::make_unique<SettingsPreferences>(settingsFile);
    HistoryWindowController controller(pasting, *settings);
    controller.show();
    EXPECT_EQ(controller.window()->geometry().size(), QSize(420, 560));
    EXPECT_EQ(controller.window()->geometry().topLeft(), QPoint(140, 90));
}

}  // namespace
