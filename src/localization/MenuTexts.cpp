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

// The forms are assigned by position in the field order of LocalizedText. All five have the same
// type, so two swapped forms would still compile and show up only as the wrong language.
constexpr LocalizedText languageLabelText{"Language", "语言", "言語", "Langue", "Sprache"};
constexpr LocalizedText shortcutUnavailableText{"unavailable", "不可用", "使用不可", "indisponible", "nicht verfügbar"};

constexpr LocalizedText historyAboutText{
    "Every copy is kept in the history. There, Return pastes the chosen entry into the window you came "
    "from (where this desktop cannot paste, it copies), Alt+1…9 pastes a numbered row, Ctrl+Return pastes "
    "as plain text and Ctrl+P pins an entry so that Clear All and expiry keep it.",
    "每次复制都会记入历史。在历史窗口中，回车把所选记录粘贴到之前的窗口（桌面不支持粘贴时只复制），"
    "Alt+1…9 粘贴对应编号的行，Ctrl+回车 粘贴为纯文本，Ctrl+P 固定记录，清除全部和过期清理都会保留它。",
    "コピーはすべて履歴に残ります。履歴ウィンドウでは Enter で選んだ項目を元のウィンドウに貼り付け"
    "（貼り付けできないデスクトップではコピーのみ）、Alt+1…9 で番号の行を貼り付け、Ctrl+Enter で"
    "プレーンテキストとして貼り付け、Ctrl+P "
    "でピン留めできます。ピン留めした項目は「すべて削除」や期限切れでも残ります。",
    "Chaque copie est gardée dans l'historique. Là, Entrée colle l'entrée choisie dans la fenêtre d'où "
    "vous venez (là où ce bureau ne permet pas de coller, elle est copiée), Alt+1…9 colle une ligne "
    "numérotée, Ctrl+Entrée colle en texte brut et Ctrl+P épingle une entrée, que « Tout effacer » et "
    "l'expiration conservent alors.",
    "Jede Kopie bleibt im Verlauf. Dort fügt Eingabe den gewählten Eintrag in das Fenster ein, aus dem "
    "Sie kamen (wo dieser Desktop nicht einfügen kann, wird er kopiert), Alt+1…9 fügt eine nummerierte "
    "Zeile ein, Strg+Eingabe fügt als reinen Text ein und Strg+P heftet einen Eintrag an, sodass "
    "„Alle löschen“ und das Vergessen nach Ablauf ihn behalten."};

constexpr LocalizedText copyBackLabelText{"Move reused entries up", "重用的记录移到顶部", "再利用した項目を先頭へ",
    "Entrées réutilisées en tête", "Erneut Kopiertes nach oben"};
constexpr LocalizedText copyBackHintText{
    "An entry copied or pasted from the history moves to the top instead of being recorded again. A copy "
    "made elsewhere is always a new entry.",
    "从历史中复制或粘贴的记录会移到顶部，而不是再记录一次。在别处复制的内容始终是新记录。",
    "履歴からコピーまたは貼り付けた項目は、もう一度記録されずに先頭へ移動します。ほかの場所でのコピーは常に新しい項目に"
    "なります。",
    "Une entrée copiée ou collée depuis l'historique remonte en tête au lieu d'être enregistrée une "
    "nouvelle fois. Une copie faite ailleurs crée toujours une nouvelle entrée.",
    "Ein aus dem Verlauf kopierter oder eingefügter Eintrag rückt nach oben, statt erneut aufgezeichnet "
    "zu werden. Eine anderswo gemachte Kopie ist immer ein neuer Eintrag."};
// Short: the picker beside it says when.
constexpr LocalizedText expiryLabelText{"Forget entries", "自动清理", "自動削除", "Oublier", "Vergessen"};
constexpr LocalizedText expiryHintText{
    "Entries older than this are forgotten, at start and once an hour. Pinned entries are kept.",
    "早于此时限的记录会在启动时和每小时清理一次。已固定的记录会保留。",
    "これより古い項目は、起動時と 1 時間ごとに削除されます。ピン留めした項目は残ります。",
    "Les entrées plus anciennes sont oubliées au démarrage puis toutes les heures. Les entrées "
    "épinglées sont conservées.",
    "Ältere Einträge werden beim Start und danach stündlich vergessen. Angeheftete Einträge bleiben."};
constexpr LocalizedText expiryNeverText{"Never", "从不", "しない", "Jamais", "Nie"};
constexpr LocalizedText expiryOneDayText{"After 1 day", "1 天后", "1 日後", "Après 1 jour", "Nach 1 Tag"};
constexpr LocalizedText expiryOneYearText{"After 1 year", "1 年后", "1 年後", "Après 1 an", "Nach 1 Jahr"};
// "%d" is the number of days.
constexpr LocalizedText expiryDaysText{"After %d days", "%d 天后", "%d 日後", "Après %d jours", "Nach %d Tagen"};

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
std::string historyAbout()
{
    return std::string(historyAboutText.current());
}
std::string copyBackMovesEntryLabel()
{
    return std::string(copyBackLabelText.current());
}
std::string copyBackMovesEntryHint()
{
    return std::string(copyBackHintText.current());
}
std::string historyExpiryLabel()
{
    return std::string(expiryLabelText.current());
}
std::string historyExpiryHint()
{
    return std::string(expiryHintText.current());
}
std::string historyExpiryChoice(int days)
{
    if (days <= 0)
        return std::string(expiryNeverText.current());
    if (days == 1)
        return std::string(expiryOneDayText.current());
    if (days == 365)
        return std::string(expiryOneYearText.current());
    std::string text(expiryDaysText.current());
    return text.replace(text.find("%d"), 2, std::to_string(days));
}

}  // namespace clipmara::L10n
