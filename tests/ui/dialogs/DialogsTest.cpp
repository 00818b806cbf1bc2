#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/QtTranslations.h"
#include "localization/PanelTexts.h"

#include "ScopedLanguage.h"

#include <QAbstractButton>
#include <QIcon>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace clipmara;
using clipmara::testing::ScopedLanguage;

namespace {

// Gives null when no button carries the text, so callers should assert on it before they click.
QAbstractButton* buttonWithText(const QMessageBox& box, const char* text)
{
    for (QAbstractButton* button : box.buttons())
        if (button->text() == QString::fromUtf8(text))
            return button;
    return nullptr;
}

// Gives an empty string unless there is exactly one button. The expected labels are not empty, so
// a missing or an extra button fails the comparison.
QString onlyButton(const QMessageBox& box)
{
    return box.buttons().size() == 1 ? box.buttons().front()->text() : QString();
}

TEST(Dialogs, HelpAndAboutInEachLanguage)
{
    struct Case {
        const char* choice;
        const char* helpTitle;
        const char* helpButton;
        const char* aboutButton;
        const char* version;
        const char* helpStart;
        const char* privacy;
    };
    // Each body wholly in its language.
    const Case cases[] = {
        {"english", "Clipmara Help", "Got it", "OK", "Version " CLIPMARA_VERSION,
            "Modes:", "Privacy: All processing is local."},
        {"chinese", "Clipmara 使用帮助", "知道了", "确定", "版本 " CLIPMARA_VERSION, "模式说明：", "隐私声明："},
        {"japanese", "Clipmara ヘルプ", "了解", "OK", "バージョン " CLIPMARA_VERSION, "モード：", "プライバシー："},
        {"french", "Aide Clipmara", "Compris", "OK", "Version " CLIPMARA_VERSION,
            "Modes\u00A0:", "Confidentialité\u00A0: tout est traité localement."},
        {"german", "Clipmara Hilfe", "Verstanden", "OK", "Version " CLIPMARA_VERSION,
            "Modi:", "Datenschutz: Alles wird lokal verarbeitet."},
    };
    for (const Case& c : cases) {
        ScopedLanguage scope(c.choice);
        const auto help = Dialogs::helpDialog(QStringLiteral("Ctrl+Alt+V"));
        EXPECT_EQ(help->text(), QString::fromUtf8(c.helpTitle)) << c.choice;
        EXPECT_EQ(onlyButton(*help), QString::fromUtf8(c.helpButton)) << c.choice;
        EXPECT_TRUE(help->informativeText().startsWith(QString::fromUtf8(c.helpStart))) << c.choice;
        EXPECT_TRUE(help->informativeText().contains("Ctrl+Alt+V")) << c.choice;
        // What closes the panel where other programs' keys and clicks go unseen, only there.
        const QString closing = QString::fromStdString(L10n::panelClosingOnWayland()).left(20).toHtmlEscaped();
        EXPECT_FALSE(help->informativeText().contains(closing)) << c.choice;
        EXPECT_TRUE(Dialogs::helpDialog(QStringLiteral("Ctrl+Alt+V"), true)->informativeText().contains(closing))
            << c.choice;
        // The feedback address is a link the box opens.
        const auto* body = help->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->openExternalLinks());
        EXPECT_TRUE(body->text().contains(R"(<a href="https://github.com/clipmara/clipmara/issues">)")) << c.choice;
        EXPECT_EQ(help->accessibleDescription(), "Help");

        const auto about = Dialogs::aboutDialog();
        EXPECT_EQ(about->text(), "Clipmara") << c.choice;
        EXPECT_EQ(onlyButton(*about), QString::fromUtf8(c.aboutButton)) << c.choice;
        EXPECT_TRUE(about->informativeText().startsWith(QString::fromUtf8(c.version) + "<br><br>")) << c.choice;
        EXPECT_FALSE(about->informativeText().startsWith(QString::fromUtf8(c.version) + "<br><br><br>")) << c.choice;
        EXPECT_TRUE(about->informativeText().contains(QString::fromUtf8(c.privacy))) << c.choice;
        EXPECT_TRUE(about->informativeText().endsWith("The Clipmara team"));
        // Clipmara's own icon, not a generic clipboard glyph.
        EXPECT_EQ(about->iconPixmap().toImage(), QIcon(QStringLiteral(":/app/clipmara.svg")).pixmap(48, 48).toImage());
        EXPECT_FALSE(about->iconPixmap().isNull());
    }
}

TEST(Dialogs, RestartAlertRestartsOnlyFromItsFirstButton)
{
    ScopedLanguage scope("japanese");
    QWidget parent;
    int restarts = 0;
    // The callback captures the counter by reference, so the counter must outlive the alert.
    QPointer<QMessageBox> alert = Dialogs::openRestartAlert(&parent, [&] { ++restarts; });
    EXPECT_EQ(alert->text(), "言語が変更されました");
    EXPECT_EQ(alert->informativeText(), "再起動して言語変更を反映してください。");
    ASSERT_EQ(alert->buttons().size(), 2);
    ASSERT_NE(buttonWithText(*alert, "今すぐ再起動"), nullptr);
    EXPECT_EQ(alert->buttonRole(buttonWithText(*alert, "今すぐ再起動")), QMessageBox::DestructiveRole);
    ASSERT_NE(buttonWithText(*alert, "後で"), nullptr);
    EXPECT_EQ(alert->buttonRole(buttonWithText(*alert, "後で")), QMessageBox::RejectRole);
    buttonWithText(*alert, "後で")->click();
    // Runs the event loop until the closed alert is deleted, at which point the QPointer turns
    // null.
    QTRY_VERIFY(alert.isNull());
    EXPECT_EQ(restarts, 0);

    alert = Dialogs::openRestartAlert(&parent, [&] { ++restarts; });
    buttonWithText(*alert, "今すぐ再起動")->click();
    // The callback has run by the time click() returns, before the alert itself is gone.
    EXPECT_EQ(restarts, 1);
    QTRY_VERIFY(alert.isNull());
}

TEST(QtTranslations, TheStoredLanguageChoosesQtsCatalogue)
{
    EXPECT_EQ(QtTranslations::catalogueFor("zh-Hans"), "qtbase_zh_CN");
    EXPECT_EQ(QtTranslations::catalogueFor("ja"), "qtbase_ja");
    EXPECT_EQ(QtTranslations::catalogueFor("fr"), "qtbase_fr");
    EXPECT_EQ(QtTranslations::catalogueFor("de"), "qtbase_de");
    EXPECT_EQ(QtTranslations::catalogueFor("en"), "");
    // A code that is not known, here a path, gives an empty name and does not find its way into a
    // file name.
    EXPECT_EQ(QtTranslations::catalogueFor("../../etc/passwd"), "");
}

}  // namespace
