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
        {"No calendar could be opened; the text is on the clipboard", "无法打开日历，文本已复制到剪贴板",
            "カレンダーを開けませんでした。テキストはクリップボードにあります",
            "Aucun calendrier n'a pu s'ouvrir ; le texte est dans le presse-papiers",
            "Kein Kalender ließ sich öffnen; der Text liegt in der Zwischenablage"}},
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
