#include "localization/L10n.h"
#include "ports/SettingKeys.h"
#include "ui/menu/MenuView.h"
#include "ui/menu/MenuPlacement.h"
#include "ui/menu/MenuRow.h"
#include "ui/menu/MenuWindow.h"
#include "ui/common/SemanticColors.h"
#include "ui/common/SymbolLabel.h"
#include "ui/menu/TrayMenu.h"
#include "ports/SettingKeys.h"

#include "MenuFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QComboBox>
#include <QFrame>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <set>

#include <gtest/gtest.h>

using namespace clipmara;
using clipmara::testing::buttonNamed;
using clipmara::testing::MenuFixture;
using clipmara::testing::shownTexts;

namespace {

class MenuViewTest : public ::testing::Test, protected MenuFixture {
protected:
    std::vector<std::string> ran;
    MenuCommands commands{[this] { ran.push_back("history"); }, [this] { ran.push_back("help"); },
        [this] { ran.push_back("about"); }, [this] { ran.push_back("quit"); }, "", true, "", true,
        "/home/someone/.config/Clipmara/Clipmara.conf"};
    std::vector<std::unique_ptr<MenuModel>> models;

    // A menu model over the fixture's view model with the commands as they are now; kept for the test.
    MenuModel& model()
    {
        models.push_back(std::make_unique<MenuModel>(viewModel, language.manager, commands));
        return *models.back();
    }

    // Gives the symbol of the first SymbolLabel inside the mode's row, which is its radio dot. The
    // name must match an existing row in the current language, because the result is used without
    // a null check.
    QString dotOf(const MenuView& view, const char* modeName)
    {
        return buttonNamed(view, QString::fromLatin1(modeName))->findChildren<SymbolLabel*>().front()->symbol();
    }

    QComboBox* picker(const QWidget& view) { return view.findChild<QComboBox*>(QStringLiteral("language")); }

    // Chooses a language as a user would. The picker's items must be in the order of
    // Language::allCases, since the position there serves as the item index.
    void pick(QWidget& view, Language language)
    {
        const auto& cases = Language::allCases();
        const int index = static_cast<int>(std::find(cases.begin(), cases.end(), language) - cases.begin());
        picker(view)->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which Qt keeps for user choices, so
        // it is sent by hand. It also goes out when the index was already current.
        emit picker(view)->activated(index);
    }

    // Compares the whole text, so it must be the translated label exactly; null when no button has
    // it.
    QAbstractButton* buttonWithText(const QMessageBox& box, const char* text)
    {
        for (QAbstractButton* button : box.buttons())
            if (button->text() == QString::fromUtf8(text))
                return button;
        return nullptr;
    }

    // Passes over hidden boxes, since a dismissed alert can still be a child of the window when
    // the next one opens.
    QMessageBox* openAlert(const QWidget& window)
    {
        for (QMessageBox* box : window.findChildren<QMessageBox*>())
            if (box->isVisible())
                return box;
        return nullptr;
    }
};

TEST_F(MenuViewTest, ModeRowsSwitchTheModeAndTakeTheClipboardAsSeen)
{
    MenuView view(model());
    EXPECT_EQ(dotOf(view, "Cuewise"), "circle.fill");
    EXPECT_EQ(dotOf(view, "Plain Text"), "circle");

    clipboard.copy("copied before switching");
    buttonNamed(view, "Plain Text")->click();
    EXPECT_EQ(viewModel.mode(), PasteMode::plainText);
    EXPECT_EQ(viewModel.monitor().lastChangeCount(), clipboard.changeCount());
    EXPECT_EQ(dotOf(view, "Plain Text"), "circle.fill");
    EXPECT_EQ(dotOf(view, "Cuewise"), "circle");
    scheduler.advance(std::chrono::seconds(2));
    EXPECT_TRUE(history.entries().empty());

    // The row of the active mode still takes what is on the clipboard now as seen.
    clipboard.copy("copied while the menu was open");
    buttonNamed(view, "Plain Text")->click();
    EXPECT_EQ(viewModel.monitor().lastChangeCount(), clipboard.changeCount());
    EXPECT_TRUE(buttonNamed(view, "Plain Text")->isChecked());
    scheduler.advance(std::chrono::seconds(2));
    EXPECT_TRUE(history.entries().empty());
}

TEST_F(MenuViewTest, RecentSectionShowsWaitingPreviewAndNonTextRows)
{
    MenuView view(model());
    EXPECT_TRUE(shownTexts(view).contains("Waiting for first copy..."));
    EXPECT_FALSE(shownTexts(view).contains("Last copy was non-text, ignored"));

    // A non-text copy does not count as the first copy, so the waiting text stays and the notice
    // joins it.
    clipboard.copyNonText();
    scheduler.runPending();
    const QStringList both = shownTexts(view);
    // indexOf gives -1 for a missing text. Without this assertion a missing waiting row would pass
    // the order check below, while a missing notice fails it, as 0 or more is not less than -1.
    ASSERT_TRUE(both.contains("Waiting for first copy..."));
    EXPECT_LT(both.indexOf("Waiting for first copy..."), both.indexOf("Last copy was non-text, ignored"));

    buttonNamed(view, "Plain Text")->click();
    copy("  spaced   out  ");
    const QStringList after = shownTexts(view);
    EXPECT_FALSE(after.contains("Waiting for first copy..."));
    // Compares with the view model's own preview instead of a literal, so the test does not depend
    // on how the spaces were converted. The text is short enough to be shown uncut.
    EXPECT_TRUE(after.contains(QString::fromStdString(*viewModel.lastConversionPreview())));
    EXPECT_FALSE(after.contains("Last copy was non-text, ignored"));
}

// A long recent text is cut to one line with "…" (the whole of it as the tooltip), so no row below
// it moves: every row keeps the place it had while the menu waited for the first copy.
TEST_F(MenuViewTest, ALongPreviewTakesOneLineAndMovesNoRow)
{
    MenuView view(model());
    view.show();
    const auto places = [&] {
        std::vector<QRect> rows;
        for (const MenuRow* row : view.findChildren<MenuRow*>())
            rows.push_back(QRect(row->mapTo(&view, QPoint()), row->size()));
        return rows;
    };
    const std::vector<QRect> waiting = places();
    buttonNamed(view, "Plain Text")->click();
    const std::vector<QRect> before = places();
    for (const char* copied : {"short", "one\ntwo\nthree\nfour",
             "a long line of words that goes on well past the width of the menu and then some more words"}) {
        copy(copied);
        QApplication::processEvents();
        const QString full = QString::fromStdString(*viewModel.lastConversionPreview());
        QLabel* preview = nullptr;
        for (QLabel* label : view.findChildren<QLabel*>())
            if (label->accessibleName() == full)
                preview = label;
        ASSERT_NE(preview, nullptr) << copied;
        EXPECT_FALSE(preview->text().contains(QLatin1Char('\n'))) << copied;
        EXPECT_EQ(preview->toolTip(), full);
        EXPECT_LE(preview->fontMetrics().horizontalAdvance(preview->text()), preview->width()) << copied;
        if (full.size() > 40) {
            EXPECT_TRUE(preview->text().endsWith(QChar(0x2026))) << copied;
        }
        EXPECT_EQ(places(), before) << copied;
    }
    // The mode rows are above the recent section; the rows below it keep their places too.
    EXPECT_EQ(
        std::vector<QRect>(waiting.begin() + 3, waiting.end()), std::vector<QRect>(before.begin() + 3, before.end()));
}

// Mode, preference and action rows: their labels all start on one line, in every language.
TEST_F(MenuViewTest, AllLabelsShareOneColumn)
{
    for (const Language choice :
        {Language::english, Language::chinese, Language::japanese, Language::french, Language::german}) {
        language.manager.setPreferredLanguage(choice);
        MenuView view(model());
        view.show();
        std::set<int> starts;
        for (QWidget* labelled : view.findChildren<QWidget*>()) {
            auto* label = qobject_cast<QLabel*>(labelled);
            if (!label || qobject_cast<SymbolLabel*>(label) || label->text().isEmpty() || !label->isVisibleTo(&view))
                continue;
            // The shortcut sits at the row's end, the bold title in the header.
            if (label->objectName() == QStringLiteral("shortcut") || label->font().bold())
                continue;
            const int x = label->mapTo(&view, QPoint()).x();
            if (x > 16)  // captions sit at the inset, left of the column
                starts.insert(x);
        }
        EXPECT_EQ(starts.size(), 1u) << choice.rawValue();
    }
}

TEST_F(MenuViewTest, TheDoneMarkShowsOnlyOnceSomethingWasCarriedOut)
{
    MenuView view(model());
    copy("someone@example.org");
    // Finds the mark by either of its accessible names and returns its symbol, or an empty string
    // when there is no mark.
    const auto mark = [&] {
        for (SymbolLabel* label : view.findChildren<SymbolLabel*>())
            if (label->accessibleName() == "done" || label->accessibleName() == "recognised")
                return label->symbol();
        return QString();
    };
    // In the starting mode the address is only recognised, so the mark must not claim that
    // something was done.
    EXPECT_EQ(mark(), "sparkles");
    buttonNamed(view, "Plain Text")->click();
    copy("  spaced  ");
    EXPECT_EQ(mark(), "checkmark.circle.fill");
}

TEST_F(MenuViewTest, LaunchAtLoginAndActionRows)
{
    MenuView view(model());
    int hooks = 0;
    // Counts the calls made ahead of commands. The final count is 4 although five controls are
    // used: the login checkbox is a setting and does not trigger the hook.
    view.setBeforeCommand([&] { ++hooks; });
    auto* login = buttonNamed<QCheckBox>(view, "Launch at Login");
    ASSERT_NE(login, nullptr);
    login->click();
    EXPECT_TRUE(viewModel.launchAtLogin());
    for (const char* row : {"Clipboard History", "Help", "About Clipmara", "Quit Clipmara"}) {
        auto* button = buttonNamed(view, QString::fromUtf8(row));
        ASSERT_NE(button, nullptr) << row;
        // Uses the keyboard instead of a click, so the rows are also shown to react to Return.
        QTest::keyClick(button, Qt::Key_Return);
        // Lets posted events run before the next key press, which keeps the recorded order the
        // same as the order of the rows.
        QTest::qWait(0);
    }
    QTRY_COMPARE(ran.size(), 4u);
    EXPECT_EQ(ran, (std::vector<std::string>{"history", "help", "about", "quit"}));
    EXPECT_EQ(hooks, 4);
}

TEST_F(MenuViewTest, LaunchAtLoginIsDisabledWithTheReasonWhereClipmaraIsNotInstalled)
{
    loginItem.installed = false;
    const struct {
        const char* choice;
        const char* label;
        const char* reason;
    } cases[] = {
        {"english", "Launch at Login", "Available once Clipmara is installed; this copy runs from a build folder."},
        {"chinese", "开机启动", "安装 Clipmara 后可用；当前副本从构建目录运行。"},
        {"japanese", "ログイン時に起動",
            "Clipmara をインストールすると使えます。このコピーはビルドフォルダーから実行されています。"},
        {"french", "Lancer à l'ouverture",
            "Disponible une fois Clipmara installé ; cette copie s'exécute depuis un dossier de compilation."},
        {"german", "Beim Anmelden starten",
            "Verfügbar, sobald Clipmara installiert ist; diese Kopie läuft aus einem Build-Ordner."},
    };
    for (const auto& row : cases) {
        clipmara::testing::ScopedLanguage scope(row.choice);
        MenuView view(model());
        TrayMenu menu(model());
        auto* login = buttonNamed<QCheckBox>(view, QString::fromUtf8(row.label));
        ASSERT_NE(login, nullptr) << row.choice;
        EXPECT_FALSE(login->isEnabled()) << row.choice;
        EXPECT_EQ(login->toolTip(), QString::fromUtf8(row.reason)) << row.choice;
        for (QAction* action : menu.actions()) {
            if (action->text() == QString::fromUtf8(row.label)) {
                EXPECT_FALSE(action->isEnabled()) << row.choice;
                EXPECT_EQ(action->toolTip(), QString::fromUtf8(row.reason)) << row.choice;
            }
        }
    }
    loginItem.installed = true;
    MenuView view(model());
    EXPECT_TRUE(buttonNamed<QCheckBox>(view, "Launch at Login")->isEnabled());
    EXPECT_TRUE(buttonNamed<QCheckBox>(view, "Launch at Login")->toolTip().isEmpty());
}

TEST_F(MenuViewTest, ChoosingTheStoredLanguageChangesNothing)
{
    MenuWindow window(model());
    // An unchanged token shows that no refresh was triggered, which the stored preference alone
    // could not reveal.
    const Uuid token = language.manager.refreshToken();
    const auto before = language.preferences.string("preferredLanguage");
    pick(window, Language::english);
    EXPECT_EQ(language.manager.refreshToken(), token);
    EXPECT_EQ(language.preferences.string("preferredLanguage"), before);
    EXPECT_EQ(openAlert(window), nullptr);
}

TEST_F(MenuViewTest, AnotherLanguageRendersAtOnceAndAlertsInIt)
{
    MenuWindow window(model());
    window.show();
    pick(window, Language::german);
    // The preference stores the raw value "german", while the current language reports the code
    // "de" further down.
    EXPECT_EQ(language.preferences.string("preferredLanguage"), "german");
    EXPECT_TRUE(shownTexts(window).contains("Modus"));
    EXPECT_TRUE(shownTexts(window).contains("Kürzlich"));
    QMessageBox* alert = openAlert(window);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), "Sprache geändert");
    EXPECT_EQ(alert->informativeText(), "Starten Sie Clipmara neu.");
    ASSERT_EQ(alert->buttons().size(), 2);
    ASSERT_NE(buttonWithText(*alert, "Jetzt neustarten"), nullptr);
    ASSERT_NE(buttonWithText(*alert, "Später"), nullptr);

    buttonWithText(*alert, "Später")->click();
    // Closing may need the event loop, so this keeps processing events until the alert is gone or
    // the wait runs out.
    QTRY_VERIFY(openAlert(window) == nullptr);
    // Declining the restart must not undo the choice: nothing is relaunched, but German stays
    // current.
    EXPECT_EQ(language.relauncher.relaunches, 0);
    EXPECT_EQ(CurrentLanguage::code(), "de");

    pick(window, Language::french);
    // The window is looked up again because the pointer from the German alert belongs to a
    // dismissed box.
    alert = openAlert(window);
    ASSERT_NE(alert, nullptr);
    ASSERT_NE(buttonWithText(*alert, "Redémarrer"), nullptr);
    buttonWithText(*alert, "Redémarrer")->click();
    EXPECT_EQ(language.relauncher.relaunches, 1);
}

TEST_F(MenuViewTest, EveryTextInEachLanguage)
{
    struct Case {
        const char* choice;
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        {"english",
            {"Mode", "Recent", "Preferences", "Disabled", "Plain Text", "Cuewise", "Clipboard History", "Help",
                "About Clipmara", "Quit Clipmara", "Language", "Waiting for first copy...", "Apps Left Out"}},
        {"chinese",
            {"模式选择", "最近转换", "偏好设置", "停用", "纯文本模式", "剪贴板历史", "使用帮助", "关于 Clipmara",
                "退出 Clipmara", "语言", "等待首次复制...", "排除的应用"}},
        {"japanese",
            {"モード", "最近", "設定", "無効", "プレーンテキスト", "クリップボード履歴", "ヘルプ", "Clipmaraについて",
                "Clipmaraを終了", "言語", "最初のコピーを待っています...", "除外するアプリ"}},
        {"french",
            {"Mode", "Récent", "Préférences", "Désactivé", "Texte brut", "Historique", "Aide", "À propos",
                "Quitter Clipmara", "Langue", "En attente...", "Applications exclues"}},
        {"german",
            {"Modus", "Kürzlich", "Einstellungen", "Deaktiviert", "Nur Text", "Zwischenablage", "Hilfe",
                "Über Clipmara", "Clipmara beenden", "Sprache", "Warte auf erste Kopie...", "Ausgeschlossene Apps"}},
    };
    for (const Case& c : cases) {
        language.manager.setPreferredLanguage(*Language::fromRawValue(c.choice));
        MenuView view(model());
        const QStringList texts = shownTexts(view);
        for (const char* expected : c.texts)
            EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << c.choice << ": " << expected;
        EXPECT_TRUE(
            buttonNamed<QCheckBox>(view, QString::fromStdString(L10n::Menu::text(L10n::MenuText::launchAtLogin))));
    }
}

TEST_F(MenuViewTest, TrayMenuOffersTheSameCommands)
{
    TrayMenu menu(model());
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << action->text();
    for (const char* expected : {"Disabled", "Plain Text", "Cuewise", "Launch at Login", "Language",
             "Clipboard History", "Help", "About Clipmara", "Quit Clipmara", "Waiting for first copy..."})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    clipboard.copy("on the clipboard");
    menu.actions()[texts.indexOf("Disabled")]->trigger();
    EXPECT_EQ(viewModel.mode(), PasteMode::disabled);
    EXPECT_EQ(viewModel.monitor().lastChangeCount(), clipboard.changeCount());
    EXPECT_TRUE(menu.actions()[texts.indexOf("Disabled")]->isChecked());
    menu.actions()[texts.indexOf("Quit Clipmara")]->trigger();
    EXPECT_EQ(ran, std::vector<std::string>{"quit"});

    language.manager.setPreferredLanguage(Language::japanese);
    QStringList japanese;
    for (QAction* action : menu.actions())
        japanese << action->text();
    EXPECT_TRUE(japanese.contains("Clipmaraを終了"));
}

TEST_F(MenuViewTest, TheHistoryShortcutIsShownBesideItsRowAndSaysWhenItIsUnavailable)
{
    {
        MenuView view(model());
        EXPECT_FALSE(view.findChild<QLabel*>(QStringLiteral("shortcut")));
    }
    // Commands are handed over when model() is called, so this must be set before the next view is
    // built; the earlier model keeps what it was given.
    commands.historyShortcut = "Ctrl+Alt+V";
    {
        MenuView view(model());
        EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("shortcut"))->text(), "Ctrl+Alt+V");
        TrayMenu menu(model());
        QStringList texts;
        for (QAction* action : menu.actions())
            texts << action->text();
        // In a Qt menu the part after the tab is drawn in the shortcut column, so the shortcut is
        // part of the action's text.
        EXPECT_TRUE(texts.contains("Clipboard History\tCtrl+Alt+V"));
    }
    commands.historyShortcutAvailable = false;
    MenuView view(model());
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("shortcut"))->text(), "Ctrl+Alt+V (unavailable)");
    // The view is not rebuilt here: the note about availability has to follow a language change in
    // an open view, while the key names stay as they are.
    language.manager.setPreferredLanguage(Language::german);
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("shortcut"))->text(), "Ctrl+Alt+V (nicht verfügbar)");
}

// The list of programs left out lives in the settings file: the note says where, and which desktops
// honour it; where the clipboard does not say who copied, the row says so.
TEST_F(MenuViewTest, TheNoteOnProgramsLeftOutSaysWhereTheListIsAndWhereItWorks)
{
    preferences.setStringList(SettingKeys::ignoredApplications, {"keepassxc", "Bitwarden"});
    {
        MenuView view(model());
        const QWidget* row = view.findChild<QWidget*>(QStringLiteral("ignoredApplications"));
        ASSERT_NE(row, nullptr);
        const QString note = row->toolTip();
        for (const char* expected : {"keepassxc, Bitwarden", "ignoredApplications",
                 "/home/someone/.config/Clipmara/Clipmara.conf", "X11", "Xwayland", "On Wayland the source program"})
            EXPECT_TRUE(note.contains(QString::fromUtf8(expected))) << expected << " in " << note.toStdString();
        EXPECT_EQ(row->accessibleDescription(), note);
        EXPECT_FALSE(shownTexts(view).contains("not on Wayland"));
        language.manager.setPreferredLanguage(Language::japanese);
        EXPECT_TRUE(row->toolTip().contains(QString::fromUtf8("キー ignoredApplications")));
        EXPECT_TRUE(shownTexts(view).contains(QString::fromUtf8("除外するアプリ")));
    }
    language.manager.setPreferredLanguage(Language::english);
    clipboard.setTellsSource(false);
    preferences.setStringList(SettingKeys::ignoredApplications, {});
    MenuView view(model());
    EXPECT_TRUE(shownTexts(view).contains("not on Wayland"));
    EXPECT_TRUE(view.findChild<QWidget*>(QStringLiteral("ignoredApplications"))
                    ->toolTip()
                    .startsWith("Copies from these programs are never handled or recorded: none."));
}

// In every language, with the longest keys the menu shows, the history row's label and its keys
// are both drawn whole and never over each other; the keys go below the label where both would not
// fit on one line.
TEST_F(MenuViewTest, TheHistoryRowNeverDrawsOverItselfOrCutsItsTexts)
{
    const struct {
        const char* keys;
        bool available;
        bool known;
    } states[] = {{"Ctrl+Alt+V", true, true}, {"Ctrl+Alt+V", false, true}, {"Ctrl+Alt+V", false, false},
        {"Ctrl+Shift+Alt+Meta+Page Down", false, true}};
    for (const Language language :
        {Language::english, Language::chinese, Language::japanese, Language::french, Language::german}) {
        for (const auto& state : states) {
            commands.historyShortcut = state.keys;
            commands.historyShortcutAvailable = state.available;
            commands.historyShortcutKnown = state.known;
            MenuModel& menu = model();
            this->language.manager.setPreferredLanguage(language);
            MenuView view(menu);
            view.show();
            QAbstractButton* row =
                buttonNamed(view, QString::fromStdString(menu.commandLabel(MenuModel::Command::toggleHistory)));
            ASSERT_TRUE(row);
            const auto* label = row->findChild<QLabel*>(QStringLiteral("label"));
            const auto* keys = row->findChild<QLabel*>(QStringLiteral("shortcut"));
            const QString where = label->text() + " / " + keys->text();
            const QRect labelRect(label->mapTo(row, QPoint()), label->size());
            const QRect keysRect(keys->mapTo(row, QPoint()), keys->size());
            EXPECT_FALSE(labelRect.intersects(keysRect)) << where.toStdString();
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << where.toStdString();
            EXPECT_TRUE(row->rect().contains(labelRect) && row->rect().contains(keysRect)) << where.toStdString();
            // The keys' text is laid out whole: on one line beside the label, or in as many lines as
            // it needs below it.
            if (keysRect.top() < labelRect.bottom())
                EXPECT_GE(keys->width(), keys->fontMetrics().horizontalAdvance(keys->text())) << where.toStdString();
            else
                EXPECT_GE(keys->height(), keys->heightForWidth(keys->width())) << where.toStdString();
            EXPECT_EQ(view.QWidget::width(), MenuView::width);
            if (state.keys == states[3].keys || !state.known) {
                const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../../artifacts");
                QDir().mkpath(folder);
                view.grab().save(folder +
                    QStringLiteral("/menu-history-row-%1-%2.png")
                        .arg(QString::fromLatin1(language.rawValue().data()))
                        .arg(state.known ? QStringLiteral("long") : QStringLiteral("unknown")));
            }
        }
    }
}

TEST_F(MenuViewTest, KeysNobodyCanTellAboutAreShownPlainlyWithTheConfigurationLine)
{
    commands.historyShortcut = "Ctrl+Alt+V";
    commands.historyShortcutAvailable = false;
    commands.historyShortcutKnown = false;
    commands.historyShortcutAdvice = "add to sway's configuration: bindsym Ctrl+Alt+v exec clipmara --history";
    MenuView view(model());
    const auto* keys = view.findChild<QLabel*>(QStringLiteral("shortcut"));
    EXPECT_EQ(keys->text(), "Ctrl+Alt+V");
    EXPECT_EQ(keys->toolTip().toStdString(), commands.historyShortcutAdvice);
    EXPECT_NE(keys->palette().color(QPalette::WindowText), SemanticColors::orange());
}

TEST_F(MenuViewTest, OneRuleSeparatesEachPartOfTheMenu)
{
    MenuView view(model());
    view.show();
    // Between the language picker and the history row: a single hair line.
    const QWidget* language = view.findChild<QComboBox*>(QStringLiteral("language"));
    const QWidget* history = buttonNamed(view, QStringLiteral("Clipboard History"));
    int rules = 0;
    for (const QFrame* frame : view.findChildren<QFrame*>())
        if (frame->frameShape() == QFrame::HLine &&
            frame->mapTo(&view, QPoint()).y() > language->mapTo(&view, QPoint()).y() &&
            frame->mapTo(&view, QPoint()).y() < history->mapTo(&view, QPoint()).y())
            ++rules;
    EXPECT_EQ(rules, 1);
}

TEST(MenuPlacement, BesideTheIconAndInsideTheScreen)
{
    const QRect screen(0, 0, 1280, 800);
    const QSize menu(282, 420);
    struct Case {
        QRect icon;
        QPoint expected;
    };
    const Case cases[] = {
        {{1257, 1, 22, 22}, {998, 27}},  // top right: below, pushed left into the screen
        {{100, 0, 24, 24}, {100, 28}},  // top left: below, from the icon's left edge
        {{600, 776, 24, 24}, {600, 352}},  // bottom: above
        {{1270, 790, 8, 8}, {998, 366}},  // bottom right corner
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuPlacement::topLeft(c.icon, menu, screen), c.expected) << c.icon.x() << "," << c.icon.y();
    // A menu taller than the screen starts at its top.
    EXPECT_EQ(MenuPlacement::topLeft({10, 10, 20, 20}, QSize(200, 900), screen).y(), 0);
}

// Where nobody says where the icon is, the menu goes to the tray's end of the bar, never the middle.
TEST(MenuPlacement, WithoutTheIconsPlaceBesideTheTraysEndOfTheBar)
{
    const QRect screen(0, 0, 1280, 800);
    const QSize menu(280, 420);
    const struct {
        const char* what;
        std::vector<QRect> bars;
        QRect usable;
        QPoint expected;
    } cases[] = {
        {"waybar at the top", {{0, 0, 1280, 34}}, {0, 34, 1280, 766}, {1000, 38}},
        {"a bar at the bottom", {{0, 770, 1280, 30}}, {0, 0, 1280, 770}, {1000, 346}},
        {"the widest bar along an edge; a dock at the side does not count",
            {{0, 0, 40, 800}, {0, 0, 600, 24}, {0, 776, 1280, 24}}, {40, 24, 1240, 752}, {1000, 352}},
        {"no bar", {}, {0, 0, 1280, 800}, {1000, 4}},
    };
    for (const auto& c : cases) {
        const QRect anchor = MenuPlacement::trayEdge(screen, c.bars, c.usable);
        EXPECT_EQ(MenuPlacement::topLeft(anchor, menu, c.usable), c.expected) << c.what;
    }
}

}  // namespace

TEST_F(MenuViewTest, TheHistoryPreferencesAreStoredAndSayWhatTheyDo)
{
    preferences.setString(SettingKeys::historyExpiryDays, "14");
    MenuView view(model());
    auto* reused = buttonNamed<QCheckBox>(view, "Move reused entries up");
    ASSERT_NE(reused, nullptr);
    EXPECT_FALSE(reused->isChecked());
    EXPECT_FALSE(reused->toolTip().isEmpty());
    reused->click();
    EXPECT_TRUE(viewModel.copyBackMovesEntry());

    auto* expiry = view.findChild<QComboBox*>(QStringLiteral("expiry"));
    ASSERT_NE(expiry, nullptr);
    EXPECT_EQ(expiry->accessibleName(), "Forget entries");
    QStringList shown;
    for (int i = 0; i < expiry->count(); ++i)
        shown << expiry->itemText(i);
    // A stored value none of the usual ones is offered in its place among them.
    EXPECT_EQ(shown,
        (QStringList{"Never", "After 1 day", "After 7 days", "After 14 days", "After 30 days", "After 90 days",
            "After 1 year"}));
    EXPECT_EQ(expiry->currentText(), "After 14 days");
    expiry->setCurrentIndex(2);
    emit expiry->activated(2);
    EXPECT_EQ(preferences.string(SettingKeys::historyExpiryDays), "7");
    EXPECT_EQ(expiry->count(), 6);
    EXPECT_EQ(expiry->currentText(), "After 7 days");
    // The history row and the recent caption say what the history does.
    EXPECT_NE(buttonNamed(view, "Clipboard History")->toolTip().indexOf("Alt+1…9"), -1);
}
