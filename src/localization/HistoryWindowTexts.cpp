#include "localization/HistoryWindowTexts.h"
#include "localization/LocalizedText.h"

#include <array>

namespace clipmara::L10n {

namespace {

// English, Chinese, Japanese, French, German
constexpr LocalizedText titleText{"Clipmara Clipboard History", "Clipmara 剪贴板历史", "Clipmara クリップボード履歴",
    "Historique Clipmara", "Clipmara Zwischenablage"};
constexpr LocalizedText searchPlaceholderText{
    "Search history...", "搜索历史...", "履歴を検索...", "Rechercher...", "Verlauf durchsuchen..."};
constexpr LocalizedText emptyText{
    "No history yet", "暂无历史记录", "履歴はまだありません", "Aucun historique", "Noch kein Verlauf"};
constexpr LocalizedText noMatchText{
    "No matching entries", "未找到匹配项", "一致する項目なし", "Aucune correspondance", "Keine Einträge"};
constexpr LocalizedText copyText{"Copy Text", "复制文本", "テキストをコピー", "Copier le texte", "Text kopieren"};
constexpr LocalizedText deleteText{"Delete Entry", "删除此记录", "この記録を削除", "Supprimer", "Eintrag löschen"};
constexpr LocalizedText notActedText{"Not acted", "未操作", "未操作", "Non traité", "Nicht ausgeführt"};
constexpr LocalizedText entriesText{"entries", "条", "件", "entrées", "Einträge"};
constexpr LocalizedText clearTitleText{
    "Confirm Clear", "确认清除", "削除の確認", "Confirmer la suppression", "Löschen bestätigen"};
constexpr LocalizedText clearCancelText{"Cancel", "取消", "キャンセル", "Annuler", "Abbrechen"};
constexpr LocalizedText clearOKText{"Clear All", "清除全部", "すべて削除", "Tout effacer", "Alle löschen"};
constexpr LocalizedText clearMessageText{"Are you sure you want to clear all %d entries? This cannot be undone.",
    "确定要清除全部 %d 条历史记录吗？此操作不可撤销。", "%d 件の履歴をすべて削除しますか？この操作は元に戻せません。",
    "Supprimer les %d entrées ? Cette action est irréversible.",
    "Alle %d Einträge löschen? Dies kann nicht rückgängig gemacht werden."};
// In the order of KeyName.
constexpr std::array<KeyedText, 7> keyNames{{
    {"returnKey", {"Return", "回车", "Enter", "Entrée", "Eingabe"}},
    {"shift", {"Shift", "Shift", "Shift", "Maj", "Umschalt"}},
    {"control", {"Ctrl", "Ctrl", "Ctrl", "Ctrl", "Strg"}},
    {"alt", {"Alt", "Alt", "Alt", "Alt", "Alt"}},
    {"escape", {"Esc", "Esc", "Esc", "Échap", "Esc"}},
    {"digits", {"1…9", "1…9", "1…9", "1…9", "1…9"}},
    {"letterP", {"P", "P", "P", "P", "P"}},
}};
static_assert(keyNames.size() == static_cast<std::size_t>(KeyName::letterP) + 1 && everyRowComplete(keyNames));

// In the order of KeyAction; the Japanese ones carry their particle.
constexpr std::array<KeyedText, 8> keyActions{{
    {"pastes", {"pastes", "粘贴", "で貼り付け", "colle", "fügt ein"}},
    {"copies", {"copies", "复制", "でコピー", "copie", "kopiert"}},
    {"pastesPlainText",
        {"pastes as plain text", "粘贴为纯文本", "でプレーンテキストとして貼り付け", "colle en texte brut",
            "fügt als reinen Text ein"}},
    {"copiesPlainText",
        {"copies as plain text", "复制为纯文本", "でプレーンテキストとしてコピー", "copie en texte brut",
            "kopiert als reinen Text"}},
    {"pastesRow", {"pastes that row", "粘贴对应行", "でその行を貼り付け", "colle cette ligne", "fügt diese Zeile ein"}},
    {"copiesRow", {"copies that row", "复制对应行", "でその行をコピー", "copie cette ligne", "kopiert diese Zeile"}},
    {"pinsOrUnpins", {"pins", "固定", "でピン留め", "épingle", "heftet an"}},
    {"closes", {"closes", "关闭", "で閉じる", "ferme", "schließt"}},
}};
static_assert(keyActions.size() == static_cast<std::size_t>(KeyAction::closes) + 1 && everyRowComplete(keyActions));

constexpr LocalizedText pastePlainText{"Paste as Plain Text", "粘贴为纯文本", "プレーンテキストとして貼り付け",
    "Coller en texte brut", "Als reinen Text einfügen"};
constexpr LocalizedText copyPlainText{"Copy as Plain Text", "复制为纯文本", "プレーンテキストとしてコピー",
    "Copier en texte brut", "Als reinen Text kopieren"};
constexpr LocalizedText pinText{"Pin", "固定", "ピン留め", "Épingler", "Anheften"};
constexpr LocalizedText unpinText{"Unpin", "取消固定", "ピン留めを外す", "Désépingler", "Lösen"};
// "%d" is the count; French and German say one entry without a number.
constexpr LocalizedText clearOneUnpinnedText{"Clear the 1 entry that is not pinned? This cannot be undone.",
    "确定要清除 1 条未固定的历史记录吗？此操作不可撤销。",
    "ピン留めしていない 1 件の履歴を削除しますか？この操作は元に戻せません。",
    "Supprimer l'entrée non épinglée ? Cette action est irréversible.",
    "Den nicht angehefteten Eintrag löschen? Dies kann nicht rückgängig gemacht werden."};
constexpr LocalizedText clearUnpinnedText{"Clear the %d entries that are not pinned? This cannot be undone.",
    "确定要清除 %d 条未固定的历史记录吗？此操作不可撤销。",
    "ピン留めしていない %d 件の履歴を削除しますか？この操作は元に戻せません。",
    "Supprimer les %d entrées non épinglées ? Cette action est irréversible.",
    "Alle %d nicht angehefteten Einträge löschen? Dies kann nicht rückgängig gemacht werden."};
// Each begins as the language follows a sentence: with a space, or none after 。.
constexpr LocalizedText keepOnePinnedText{" The pinned entry stays.", "已固定的 1 条记录会保留。",
    "ピン留めした 1 件は残ります。", " L'entrée épinglée est conservée.", " Der angeheftete Eintrag bleibt erhalten."};
constexpr LocalizedText keepPinnedText{" The %d pinned entries stay.", "已固定的 %d 条记录会保留。",
    "ピン留めした %d 件は残ります。", " Les %d entrées épinglées sont conservées.",
    " Die %d angehefteten Einträge bleiben erhalten."};
// States that the copy was made as well as that pasting is impossible, so it is true only once the
// text is on the clipboard.
constexpr LocalizedText pasteUnavailableText{"Copied. Pasting into the previous window is not possible here.",
    "已复制。此处无法粘贴到之前的窗口。", "コピーしました。ここでは前のウィンドウに貼り付けられません。",
    "Copié. Impossible ici de coller dans la fenêtre précédente.",
    "Kopiert. Einfügen ins vorige Fenster ist hier nicht möglich."};

std::string current(const LocalizedText& text)
{
    return std::string(text.current());
}

std::string withCount(const LocalizedText& text, std::size_t count)
{
    std::string message = current(text);
    if (const auto at = message.find("%d"); at != std::string::npos)
        message.replace(at, 2, std::to_string(count));
    return message;
}

}  // namespace

std::string historyTitle()
{
    return current(titleText);
}
std::string historySearchPlaceholder()
{
    return current(searchPlaceholderText);
}
std::string historyEmpty()
{
    return current(emptyText);
}
std::string historyNoMatch()
{
    return current(noMatchText);
}
std::string historyCopyText()
{
    return current(copyText);
}
std::string historyDeleteEntry()
{
    return current(deleteText);
}
std::string historyNotActed()
{
    return current(notActedText);
}
std::string historyEntriesLabel()
{
    return current(entriesText);
}
std::string confirmClearTitle()
{
    return current(clearTitleText);
}
std::string confirmClearCancel()
{
    return current(clearCancelText);
}
std::string confirmClearOK()
{
    return current(clearOKText);
}
std::string keyName(KeyName key)
{
    return std::string(keyNames.at(static_cast<std::size_t>(key)).text.current());
}
std::string keyAction(KeyAction action)
{
    return std::string(keyActions.at(static_cast<std::size_t>(action)).text.current());
}
std::string historyPastePlainText()
{
    return current(pastePlainText);
}
std::string historyCopyPlainText()
{
    return current(copyPlainText);
}
std::string historyPin()
{
    return current(pinText);
}
std::string historyUnpin()
{
    return current(unpinText);
}

std::string confirmClearKeepingPinsMsg(std::size_t cleared, std::size_t pinned)
{
    return withCount(cleared == 1 ? clearOneUnpinnedText : clearUnpinnedText, cleared) +
        withCount(pinned == 1 ? keepOnePinnedText : keepPinnedText, pinned);
}
std::string historyPasteUnavailable()
{
    return current(pasteUnavailableText);
}

std::string confirmClearMsg(std::size_t count)
{
    return withCount(clearMessageText, count);
}

}  // namespace clipmara::L10n
