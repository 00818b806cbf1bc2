#include "localization/ActionFailureTexts.h"

#include "localization/LocalizedText.h"

#include <algorithm>
#include <array>

namespace clipmara::L10n {

namespace {

// In the order of CuewiseAction: action key, English, Chinese, Japanese, French, German. An action that
// opens nothing has no line.
constexpr std::array<KeyedText, CuewiseActions::allCases.size()> notOpenedTexts{{
    {"openBrowser",
        {"No application could open the link", "没有应用可以打开此链接", "リンクを開けるアプリがありません",
            "Aucune application n'a pu ouvrir le lien", "Keine Anwendung konnte den Link öffnen"}},
    {"openMail",
        {"No mail program could open the address", "没有邮件程序可以打开此地址",
            "このアドレスを開けるメールアプリがありません", "Aucune messagerie n'a pu ouvrir l'adresse",
            "Kein E-Mail-Programm konnte die Adresse öffnen"}},
    {"callPhone",
        {"No application could call the number", "没有应用可以拨打此号码", "この番号に発信できるアプリがありません",
            "Aucune application n'a pu appeler le numéro", "Keine Anwendung konnte die Nummer anrufen"}},
    {"addToCalendar",
        {"No calendar program took the event; it is on the clipboard as text",
            "无法将日程交给日历程序，已作为文本复制到剪贴板",
            "予定をカレンダーアプリに渡せませんでした。テキストとしてクリップボードにコピーしました",
            "Aucun agenda n'a pu recevoir l'événement\u00A0; il est copié en texte dans le presse-papiers",
            "Kein Kalenderprogramm hat den Termin übernommen; er liegt als Text in der Zwischenablage"}},
    {"copyColorHex", {}},
    {"copyColorRGB", {}},
    {"copyResult", {}},
    {"openMapLocation",
        {"No application could open the map", "没有应用可以打开地图", "地図を開けるアプリがありません",
            "Aucune application n'a pu ouvrir la carte", "Keine Anwendung konnte die Karte öffnen"}},
    {"convertToMarkdown", {}},
    {"convertToPlainText", {}},
    {"formatJSON", {}},
    {"minifyJSON", {}},
    {"openRepo",
        {"No application could open the repository", "没有应用可以打开此仓库", "リポジトリを開けるアプリがありません",
            "Aucune application n'a pu ouvrir le dépôt", "Keine Anwendung konnte das Repository öffnen"}},
}};

static_assert(notOpenedTexts[CuewiseActions::openMapLocation].key == "openMapLocation");
static_assert(notOpenedTexts[CuewiseActions::openRepo].key == "openRepo");
// Every action has its row, and a line is written in all five languages or not at all.
static_assert(
    std::ranges::all_of(notOpenedTexts,
        [](const KeyedText& row) { return !row.key.empty() && (row.text.complete() || row.text == LocalizedText{}); }),
    "every action has its row");

}  // namespace

// Nothing reports an action that opens nothing as not opened; were it to, its name would show.
std::string NotOpened::text(CuewiseActions::Case action)
{
    const KeyedText& row = notOpenedTexts.at(action);
    return row.text.complete() ? std::string(row.text.current()) : std::string(row.key);
}

}  // namespace clipmara::L10n
