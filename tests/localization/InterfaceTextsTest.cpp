#include "localization/L10n.h"

#include "ScopedLanguage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace clipmara;
using clipmara::testing::ScopedLanguage;

namespace {

struct Expected {
    // A function rather than a finished string, because the tables are built before any language
    // is chosen; a string would be fixed in whatever language was set at that time.
    std::function<std::string()> lookup;
    // A row with fewer than five texts still compiles, but the rest are empty and fail the
    // comparison.
    std::array<std::string_view, 5> texts;  // English, Chinese, Japanese, French, German
};

// Tied to Expected::texts by position alone: choices[3], "french", goes with the fourth text of
// each row. A new language needs its place in both, and both sizes raised.
constexpr std::array<const char*, 5> choices{"english", "chinese", "japanese", "french", "german"};

void expectInEveryLanguage(const std::vector<Expected>& cases)
{
    // The language is the outer loop, so it is switched five times for a table and not once for
    // each text.
    for (std::size_t language = 0; language < choices.size(); ++language) {
        // Made inside the loop, so one language's scope ends before the next begins.
        ScopedLanguage scope(choices[language]);
        for (const auto& c : cases)
            EXPECT_EQ(c.lookup(), c.texts[language]) << choices[language] << ": " << c.texts[0];
    }
}

}  // namespace

TEST(InterfaceTexts, MenuAndModeTextsInEachLanguage)
{
    expectInEveryLanguage({
        {[] { return L10n::Mode::text(PasteMode::plainText); },
            {"Plain Text", "纯文本模式", "プレーンテキスト", "Texte brut", "Nur Text"}},
        {[] { return L10n::Mode::text(PasteMode::disabled); },
            {"Disabled", "停用", "無効", "Désactivé", "Deaktiviert"}},
        {[] { return L10n::Mode::text(PasteMode::cuewise); }, {"Cuewise", "Cuewise", "Cuewise", "Cuewise", "Cuewise"}},
        {[] { return L10n::Menu::text(L10n::MenuText::about); },
            {"About Clipmara", "关于 Clipmara", "Clipmaraについて", "À propos", "Über Clipmara"}},
        {[] { return L10n::Menu::text(L10n::MenuText::clipboardHistory); },
            {"Clipboard History", "剪贴板历史", "クリップボード履歴", "Historique", "Zwischenablage"}},
        {[] { return L10n::Menu::text(L10n::MenuText::waitingFirstCopy); },
            {"Waiting for first copy...", "等待首次复制...", "最初のコピーを待っています...", "En attente...",
                "Warte auf erste Kopie..."}},
        {[] { return L10n::Menu::text(L10n::MenuText::version); },
            {"Version " CLIPMARA_VERSION, "版本 " CLIPMARA_VERSION, "バージョン " CLIPMARA_VERSION,
                "Version " CLIPMARA_VERSION, "Version " CLIPMARA_VERSION}},
        {[] { return L10n::languageLabel(); }, {"Language", "语言", "言語", "Langue", "Sprache"}},
        {[] { return L10n::Menu::text(L10n::MenuText::help); }, {"Help", "使用帮助", "ヘルプ", "Aide", "Hilfe"}},
    });
}

TEST(InterfaceTexts, DialogAndHistoryWindowTextsInEachLanguage)
{
    expectInEveryLanguage({
        {[] { return L10n::helpTitle(); },
            {"Clipmara Help", "Clipmara 使用帮助", "Clipmara ヘルプ", "Aide Clipmara", "Clipmara Hilfe"}},
        {[] { return L10n::aboutOK(); }, {"OK", "确定", "OK", "OK", "OK"}},
        {[] { return L10n::languageRestartNow(); },
            {"Restart Now", "立即重启", "今すぐ再起動", "Redémarrer", "Jetzt neustarten"}},
        {[] { return L10n::historyEntriesLabel(); }, {"entries", "条", "件", "entrées", "Einträge"}},
        {[] { return L10n::keyName(L10n::KeyName::returnKey) + " " + L10n::keyAction(L10n::KeyAction::pastes); },
            {"Return pastes", "回车 粘贴", "Enter で貼り付け", "Entrée colle", "Eingabe fügt ein"}},
        {[] { return L10n::keyName(L10n::KeyName::shift) + " " + L10n::keyAction(L10n::KeyAction::copies); },
            {"Shift copies", "Shift 复制", "Shift でコピー", "Maj copie", "Umschalt kopiert"}},
        {[] { return L10n::historyPastePlainText(); },
            {"Paste as Plain Text", "粘贴为纯文本", "プレーンテキストとして貼り付け", "Coller en texte brut",
                "Als reinen Text einfügen"}},
        {[] { return L10n::History::filterName(FilterModes::pinned); },
            {"Pinned", "已固定", "ピン留め", "Épinglés", "Angeheftet"}},
        {[] { return L10n::confirmClearKeepingPinsMsg(3, 2); },
            {"Clear the 3 entries that are not pinned? This cannot be undone. The 2 pinned entries stay.",
                "确定要清除 3 条未固定的历史记录吗？此操作不可撤销。已固定的 2 条记录会保留。",
                "ピン留めしていない 3 件の履歴を削除しますか？この操作は元に戻せません。ピン留めした 2 件は残ります。",
                "Supprimer les 3 entrées non épinglées ? Cette action est irréversible. Les 2 entrées épinglées sont "
                "conservées.",
                "Alle 3 nicht angehefteten Einträge löschen? Dies kann nicht rückgängig gemacht werden. Die 2 "
                "angehefteten Einträge bleiben erhalten."}},
        {[] { return L10n::confirmClearKeepingPinsMsg(1, 1); },
            {"Clear the 1 entry that is not pinned? This cannot be undone. The pinned entry stays.",
                "确定要清除 1 条未固定的历史记录吗？此操作不可撤销。已固定的 1 条记录会保留。",
                "ピン留めしていない 1 件の履歴を削除しますか？この操作は元に戻せません。ピン留めした 1 件は残ります。",
                "Supprimer l'entrée non épinglée ? Cette action est irréversible. L'entrée épinglée est conservée.",
                "Den nicht angehefteten Eintrag löschen? Dies kann nicht rückgängig gemacht werden. Der angeheftete "
                "Eintrag bleibt erhalten."}},
        {[] { return L10n::historyPasteUnavailable(); },
            {"Copied. Pasting into the previous window is not possible here.", "已复制。此处无法粘贴到之前的窗口。",
                "コピーしました。ここでは前のウィンドウに貼り付けられません。",
                "Copié. Impossible ici de coller dans la fenêtre précédente.",
                "Kopiert. Einfügen ins vorige Fenster ist hier nicht möglich."}},
        {[] { return L10n::confirmClearMsg(0); },
            {"Are you sure you want to clear all 0 entries? This cannot be undone.",
                "确定要清除全部 0 条历史记录吗？此操作不可撤销。",
                "0 件の履歴をすべて削除しますか？この操作は元に戻せません。",
                "Supprimer les 0 entrées ? Cette action est irréversible.",
                "Alle 0 Einträge löschen? Dies kann nicht rückgängig gemacht werden."}},
    });
    ScopedLanguage scope("english");
    EXPECT_EQ(L10n::confirmClearMsg(12345), "Are you sure you want to clear all 12345 entries? This cannot be undone.");
}

TEST(InterfaceTexts, WhatCouldNotBeOpenedInEachLanguage)
{
    expectInEveryLanguage({
        {[] { return L10n::NotOpened::text(CuewiseActions::openBrowser); },
            {"No application could open the link", "没有应用可以打开此链接", "リンクを開けるアプリがありません",
                "Aucune application n'a pu ouvrir le lien", "Keine Anwendung konnte den Link öffnen"}},
        {[] { return L10n::NotOpened::text(CuewiseActions::callPhone); },
            {"No application could call the number", "没有应用可以拨打此号码", "この番号に発信できるアプリがありません",
                "Aucune application n'a pu appeler le numéro", "Keine Anwendung konnte die Nummer anrufen"}},
        {[] { return L10n::NotOpened::text(CuewiseActions::addToCalendar); },
            {"No calendar program took the event; it is on the clipboard as text",
                "无法将日程交给日历程序，已作为文本复制到剪贴板",
                "予定をカレンダーアプリに渡せませんでした。テキストとしてクリップボードにコピーしました",
                "Aucun agenda n'a pu recevoir l'événement\u00A0; il est copié en texte dans le presse-papiers",
                "Kein Kalenderprogramm hat den Termin übernommen; er liegt als Text in der Zwischenablage"}},
    });
    // Every action that opens something has its line; one that opens nothing has its name.
    using enum CuewiseActions::Case;
    const std::pair<CuewiseActions::Case, std::string_view> opening[] = {{openBrowser, "openBrowser"},
        {openMail, "openMail"}, {callPhone, "callPhone"}, {addToCalendar, "addToCalendar"},
        {openMapLocation, "openMapLocation"}, {openRepo, "openRepo"}};
    for (const auto& [action, key] : opening)
        EXPECT_NE(L10n::NotOpened::text(action), key);
    EXPECT_EQ(L10n::NotOpened::text(copyResult), "copyResult");
}

TEST(InterfaceTexts, HelpAndAboutBodiesExistInEveryLanguage)
{
    std::string english;
    {
        ScopedLanguage scope("english");
        english = L10n::helpText("Ctrl+Alt+V");
        EXPECT_EQ(L10n::aboutText(),
            "Linux smart clipboard assistant.\n"
            "Plain text purification + Cuewise intent detection + intent history.\n\n"
            "Privacy: All processing is local. Your data never leaves this machine.\n\n"
            "Feedback: https://github.com/clipmara/clipmara/issues\n"
            "Author: The Clipmara team");
    }
    const auto lines = [](const std::string& text) {
        std::vector<std::string> result(1);
        for (const char c : text) {
            if (c == '\n')
                result.emplace_back();
            else
                result.back().push_back(c);
        }
        return result;
    };
    const auto englishLines = lines(english);
    ASSERT_EQ(englishLines.size(), 26u);
    EXPECT_EQ(englishLines[2], "🩵 Cuewise  — Detect content type, pop up action panel near cursor");
    // Only the kinds Clipmara recognises.
    EXPECT_EQ(englishLines[5], "URL / Image Link / Email / Phone / Date");
    EXPECT_EQ(englishLines[6], "Color / Math / Coordinates / Rich HTML / JSON");
    // What the panel's keys and clicks do on this desktop, and the tray icon by its shape.
    EXPECT_EQ(englishLines[8], "Tips:");
    EXPECT_EQ(englishLines[9], "· Esc closes the panel; the program you type in never gets that Esc");
    EXPECT_EQ(
        englishLines[10], "· Any other key, or a click outside the panel, closes it and still reaches its program");
    EXPECT_EQ(englishLines[11], "· With the pointer on the panel, Enter runs its action when it offers only one");
    EXPECT_NE(englishLines[12].find("shape"), std::string::npos);
    EXPECT_EQ(englishLines[12].find("colo"), std::string::npos);
    EXPECT_EQ(englishLines[15], "· Ctrl+Alt+V from anywhere, or \"Clipboard History\" in the menu, opens the history");
    // What the window's keys and pins do, and the preferences of the history.
    EXPECT_EQ(englishLines[16].rfind("· In the history, Return pastes", 0), 0u);
    EXPECT_EQ(englishLines[17], "· Alt+1…9 pastes a numbered row; Ctrl+Return pastes as plain text");
    EXPECT_NE(englishLines[18].find("Ctrl+P"), std::string::npos);
    EXPECT_NE(englishLines[19].find("forgotten after some days"), std::string::npos);
    EXPECT_EQ(englishLines[20], "· 🟢 Fulfilled  🟠 Detected  ⚪ Plain");
    EXPECT_EQ(englishLines[24], "Feedback: https://github.com/clipmara/clipmara/issues");
    EXPECT_EQ(englishLines[25], "Author: The Clipmara team");
    // The other languages: every line in their own words, and the colons of their own typography.
    for (const char* other : {"japanese", "french", "german", "chinese"}) {
        ScopedLanguage scope(other);
        const bool cjk = std::string_view(other) == "japanese" || std::string_view(other) == "chinese";
        const auto translated = lines(L10n::helpText("Super+H"));
        const auto about = lines(L10n::aboutText());
        ASSERT_EQ(translated.size(), 26u) << other;
        for (std::size_t line = 0; line < translated.size(); ++line) {
            EXPECT_EQ(translated[line].empty(), englishLines[line].empty()) << other << " " << line;
            if (!translated[line].empty()) {
                EXPECT_NE(translated[line], englishLines[line]) << other << " " << line;
            }
            EXPECT_EQ(translated[line].find("："), cjk ? translated[line].find("：") : std::string::npos);
        }
        EXPECT_NE(translated[15].find("Super+H"), std::string::npos) << other;
        for (const std::string& line : about) {
            if (!line.empty() && !line.ends_with("issues") && !line.ends_with("team")) {
                EXPECT_EQ(english.find(line), std::string::npos) << other << ": " << line;
            }
            if (!cjk) {
                EXPECT_EQ(line.find("："), std::string::npos) << other << ": " << line;
            }
        }
        if (!cjk) {
            EXPECT_EQ(L10n::helpText("x").find("："), std::string::npos) << other;
        }
    }
    {
        ScopedLanguage scope("french");
        const auto about = lines(L10n::aboutText());
        ASSERT_EQ(about.size(), 7u);
        EXPECT_EQ(about[0], "Assistant intelligent de presse-papiers pour Linux.");
        EXPECT_EQ(about[3],
            "Confidentialité\u00A0: tout est traité localement. Vos données ne quittent jamais cet ordinateur.");
        EXPECT_EQ(about[5], "Signaler un problème\u00A0: https://github.com/clipmara/clipmara/issues");
    }
    ScopedLanguage scope("chinese");
    const auto chineseLines = lines(L10n::helpText("Ctrl+Alt+V"));
    EXPECT_EQ(chineseLines[2],
        "🩵 Cuewise   — 智能识别复制内容类型，在鼠标旁弹出操作面板，一键直达");
    EXPECT_EQ(chineseLines[6], "颜色值 / 数学算式 / 经纬度 / 富文本 / JSON");
    EXPECT_EQ(chineseLines[25], "作者：The Clipmara team");
    const auto about = lines(L10n::aboutText());
    ASSERT_EQ(about.size(), 8u);
    EXPECT_EQ(about[3], "隐私声明：");
    EXPECT_EQ(about[4], "所有处理均在本地完成，数据永不上传。");
    EXPECT_EQ(about[5], "");
    EXPECT_EQ(about[6], "问题反馈：https://github.com/clipmara/clipmara/issues");
}
