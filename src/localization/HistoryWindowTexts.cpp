#include "localization/HistoryWindowTexts.h"
#include "localization/LocalizedText.h"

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
constexpr LocalizedText keysHintText{"Return copies · Shift+Return pastes · Esc closes",
    "回车 复制 · Shift+回车 粘贴 · Esc 关闭", "Enter でコピー · Shift+Enter で貼り付け · Esc で閉じる",
    "Entrée copie · Maj+Entrée colle · Échap ferme", "Eingabe kopiert · Umschalt+Eingabe fügt ein · Esc schließt"};
constexpr LocalizedText keysHintCopyOnlyText{"Return copies · Shift+Return only copies here · Esc closes",
    "回车 复制 · 此处 Shift+回车 仅复制 · Esc 关闭",
    "Enter でコピー · ここでは Shift+Enter もコピーのみ · Esc で閉じる",
    "Entrée copie · Maj+Entrée copie seulement ici · Échap ferme",
    "Eingabe kopiert · Umschalt+Eingabe kopiert hier nur · Esc schließt"};
constexpr LocalizedText pasteUnavailableText{"Copied. Pasting into the previous window is not possible here.",
    "已复制。此处无法粘贴到之前的窗口。", "コピーしました。ここでは前のウィンドウに貼り付けられません。",
    "Copié. Impossible ici de coller dans la fenêtre précédente.",
    "Kopiert. Einfügen ins vorige Fenster ist hier nicht möglich."};

std::string current(const LocalizedText& text)
{
    return std::string(text.current());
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
std::string historyKeysHint()
{
    return current(keysHintText);
}
std::string historyKeysHintCopyOnly()
{
    return current(keysHintCopyOnlyText);
}
std::string historyPasteUnavailable()
{
    return current(pasteUnavailableText);
}

std::string confirmClearMsg(std::size_t count)
{
    std::string message = current(clearMessageText);
    const auto at = message.find("%d");
    return message.replace(at, 2, std::to_string(count));
}

}  // namespace clipmara::L10n
