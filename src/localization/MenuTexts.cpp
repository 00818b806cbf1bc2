#include "localization/MenuTexts.h"
#include "localization/LocalizedText.h"

#include <array>

namespace clipmara::L10n {

namespace {

// In the order of PasteMode: English, Chinese, Japanese, French, German.
constexpr std::array<LocalizedText, PasteModes::allCases.size()> modeTexts{{
    {"Disabled", "停用", "無効", "Désactivé", "Deaktiviert"},
    {"Plain Text", "纯文本模式", "プレーンテキスト", "Texte brut", "Nur Text"},
    {"Cuewise", "Cuewise", "Cuewise", "Cuewise", "Cuewise"},
}};
static_assert(everyRowComplete(modeTexts), "every mode has its name");

// In the order of MenuText, each row with its key for the reader: English, Chinese, Japanese, French, German.
constexpr std::array<KeyedText, 11> menuTexts{{
    {"modeSelection", {"Mode", "模式选择", "モード", "Mode", "Modus"}},
    {"recentConversion", {"Recent", "最近转换", "最近", "Récent", "Kürzlich"}},
    {"preferences", {"Preferences", "偏好设置", "設定", "Préférences", "Einstellungen"}},
    {"launchAtLogin",
        {"Launch at Login", "开机启动", "ログイン時に起動", "Lancer à l'ouverture", "Beim Anmelden starten"}},
    {"clipboardHistory", {"Clipboard History", "剪贴板历史", "クリップボード履歴", "Historique", "Zwischenablage"}},
    {"help", {"Help", "使用帮助", "ヘルプ", "Aide", "Hilfe"}},
    {"about", {"About Clipmara", "关于 Clipmara", "Clipmaraについて", "À propos", "Über Clipmara"}},
    {"quit", {"Quit Clipmara", "退出 Clipmara", "Clipmaraを終了", "Quitter Clipmara", "Clipmara beenden"}},
    {"waitingFirstCopy",
        {"Waiting for first copy...", "等待首次复制...", "最初のコピーを待っています...", "En attente...",
            "Warte auf erste Kopie..."}},
    {"lastCopyNonText",
        {"Last copy was non-text, ignored", "上次复制的内容非文本，已忽略", "前回はテキスト以外のため無視",
            "Dernière copie non textuelle, ignorée", "Kein Text, ignoriert"}},
    // The version of this build (the project's version in CMake).
    {"version",
        {"Version " CLIPMARA_VERSION, "版本 " CLIPMARA_VERSION, "バージョン " CLIPMARA_VERSION,
            "Version " CLIPMARA_VERSION, "Version " CLIPMARA_VERSION}},
}};
static_assert(menuTexts.size() == static_cast<std::size_t>(MenuText::version) + 1 && everyRowComplete(menuTexts),
    "every menu text has its row");

constexpr LocalizedText languageLabelText{"Language", "语言", "言語", "Langue", "Sprache"};
constexpr LocalizedText shortcutUnavailableText{"unavailable", "不可用", "使用不可", "indisponible", "nicht verfügbar"};

}  // namespace

std::string Mode::text(PasteMode mode)
{
    return std::string(modeTexts.at(static_cast<std::size_t>(mode)).current());
}
std::string Menu::text(MenuText key)
{
    return std::string(menuTexts.at(static_cast<std::size_t>(key)).text.current());
}
std::string languageLabel()
{
    return std::string(languageLabelText.current());
}
std::string shortcutUnavailable()
{
    return std::string(shortcutUnavailableText.current());
}

}  // namespace clipmara::L10n
