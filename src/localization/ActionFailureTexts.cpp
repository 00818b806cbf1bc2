#include "localization/ActionFailureTexts.h"

#include "localization/LocalizedText.h"

#include <array>

namespace clipmara::L10n {

namespace {

// action key, English, Chinese, Japanese, French, German
constexpr std::array<KeyedText, 6> notOpenedTexts{{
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
    {"openMapLocation",
        {"No application could open the map", "没有应用可以打开地图", "地図を開けるアプリがありません",
            "Aucune application n'a pu ouvrir la carte", "Keine Anwendung konnte die Karte öffnen"}},
    {"openRepo",
        {"No application could open the repository", "没有应用可以打开此仓库", "リポジトリを開けるアプリがありません",
            "Aucune application n'a pu ouvrir le dépôt", "Keine Anwendung konnte das Repository öffnen"}},
}};

}  // namespace

std::string NotOpened::text(std::string_view actionKey)
{
    return lookup(notOpenedTexts, actionKey);
}

}  // namespace clipmara::L10n
