#include "localization/DialogTexts.h"
#include "localization/LocalizedText.h"

#include <array>
#include <span>

namespace clipmara::L10n {

namespace {

// English, Chinese, Japanese, French, German
constexpr LocalizedText helpTitleText{
    "Clipmara Help", "Clipmara 使用帮助", "Clipmara ヘルプ", "Aide Clipmara", "Clipmara Hilfe"};
constexpr LocalizedText helpButtonText{"Got it", "知道了", "了解", "Compris", "Verstanden"};
constexpr LocalizedText aboutOKText{"OK", "确定", "OK", "OK", "OK"};
constexpr LocalizedText restartTitleText{
    "Language Changed", "语言已更改", "言語が変更されました", "Langue modifiée", "Sprache geändert"};
constexpr LocalizedText restartNowText{"Restart Now", "立即重启", "今すぐ再起動", "Redémarrer", "Jetzt neustarten"};
constexpr LocalizedText restartLaterText{"Later", "稍后", "後で", "Plus tard", "Später"};
constexpr LocalizedText restartMessageText{"Please restart Clipmara for the language change to take effect.",
    "请重启 Clipmara 使语言设置生效。", "再起動して言語変更を反映してください。", "Redémarrez Clipmara pour appliquer.",
    "Starten Sie Clipmara neu."};

// English, Chinese, Japanese, French, German: the help and about bodies line by line; the feedback
// and author lines are added at the end.
constexpr std::array<LocalizedText, 8> helpIntroLines{{
    {"Modes:", "模式说明：", "モード：", "Modes\u00A0:", "Modi:"},
    {"🔵 Plain Text — Auto strip formatting, clean whitespace & CJK spacing",
        "🔵 纯文本模式 — 自动剥离复制内容的富文本格式，清理多余空白和 CJK 空格，写回剪贴板",
        "🔵 プレーンテキスト — 書式を自動で取り除き、余分な空白と CJK 文字間のスペースを整えます",
        "🔵 Texte brut — retire la mise en forme, nettoie les espaces superflus et ceux entre caractères CJK",
        "🔵 Nur Text — entfernt Formatierungen, bereinigt Leerraum und Abstände zwischen CJK-Zeichen"},
    {"🩵 Cuewise  — Detect content type, pop up action panel near cursor",
        "🩵 Cuewise   — 智能识别复制内容类型，在鼠标旁弹出操作面板，一键直达",
        "🩵 Cuewise — "
        "コピーした内容の種類を判別し、ポインターの横に操作パネルを表示します",
        "🩵 Cuewise — reconnaît le type de contenu et affiche un panneau d'actions près du pointeur",
        "🩵 Cuewise — erkennt die Art des Inhalts und zeigt neben dem Mauszeiger ein Aktionspanel"},
    {"", "", "", "", ""},
    {"Cuewise Detection:", "Cuewise 识别类型：", "Cuewise が判別する内容：",
        "Contenus reconnus par Cuewise\u00A0:", "Cuewise erkennt:"},
    // Only the kinds the detectors recognise.
    {"URL / Image Link / Email / Phone / Date", "URL / 图片链接 / 邮箱 / 电话 / 日期",
        "URL / 画像リンク / メール / 電話番号 / 日時", "URL / Lien d'image / E-mail / Téléphone / Date",
        "URL / Bildlink / E-Mail / Telefon / Datum"},
    {"Color / Math / Coordinates / Rich HTML / JSON", "颜色值 / 数学算式 / 经纬度 / 富文本 / JSON",
        "色 / 計算式 / 座標 / リッチテキスト / JSON", "Couleur / Calcul / Coordonnées / Texte enrichi / JSON",
        "Farbe / Rechnung / Koordinaten / Rich Text / JSON"},
    {"", "", "", "", ""},
}};

// How the panel and the tray icon behave on this desktop, in every interface language: the panel
// never has the focus, so what each key and click does is said exactly.
constexpr std::array<LocalizedText, 5> helpTips{{
    {"Tips:", "操作提示：", "ヒント：", "Astuces :", "Tipps:"},
    {"· Esc closes the panel; the program you type in never gets that Esc",
        "· 按 Esc 关闭面板，正在输入的程序不会收到这个 Esc",
        "· Esc でパネルを閉じます（入力中のアプリにはその Esc は届きません）",
        "· Échap ferme le panneau ; le programme où vous tapez ne le reçoit pas",
        "· Esc schließt das Panel; das Programm, in dem Sie tippen, erhält dieses Esc nicht"},
    {"· Any other key, or a click outside the panel, closes it and still reaches its program",
        "· 按其他任意键或点击面板外部也会关闭面板，按键和点击照常送达原程序",
        "· 他のキーやパネルの外のクリックでも閉じ、そのキーやクリックは元のアプリに届きます",
        "· Toute autre touche, ou un clic hors du panneau, le ferme et parvient quand même à son programme",
        "· Jede andere Taste oder ein Klick außerhalb schließt es und erreicht trotzdem ihr Programm"},
    {"· With the pointer on the panel, Enter runs its action when it offers only one",
        "· 鼠标停在面板上且只有一个按钮时，按 Enter 直接触发",
        "· ポインターをパネルに置くと、ボタンが 1 つだけなら Enter で実行します",
        "· Pointeur sur le panneau, Entrée lance son action quand il n'en propose qu'une",
        "· Mit dem Zeiger auf dem Panel führt Enter die Aktion aus, wenn es nur eine anbietet"},
    {"· The tray icon's shape shows the mode: sparkles for Cuewise, a clipboard with lines for Plain Text, "
     "an empty clipboard for Disabled",
        "· 托盘图标的形状表示模式：闪光为 Cuewise，带横线的剪贴板为纯文本模式，空白剪贴板为停用",
        "· "
        "トレイアイコンの形がモードを表します：きらめき＝Cuewise、線入りのクリップボード＝プレーンテキスト、空のクリッ"
        "プボード＝無効",
        "· La forme de l'icône indique le mode : des étincelles pour Cuewise, un presse-papiers ligné pour Texte brut, "
        "un presse-papiers vide pour Désactivé",
        "· Die Form des Symbols zeigt den Modus: Funken für Cuewise, eine Zwischenablage mit Zeilen für Nur Text, "
        "eine leere Zwischenablage für Deaktiviert"},
}};

// The history's keys, with the shortcut put in for %1.
constexpr LocalizedText helpHistoryOpen{"· %1 from anywhere, or \"Clipboard History\" in the menu, opens the history",
    "· 在任何地方按 %1，或点击菜单「剪贴板历史」打开",
    "· どこからでも %1、またはメニューの「クリップボード履歴」で開きます",
    "· %1 depuis n'importe où, ou « Historique » dans le menu, ouvre l'historique",
    "· %1 von überall oder „Zwischenablage“ im Menü öffnet den Verlauf"};

// What the history window's keys and pins do, and the preferences that shape the history.
constexpr std::array<LocalizedText, 4> helpHistoryKeysLines{{
    {"· In the history, Return pastes into the window you came from (it copies where this desktop cannot "
     "paste); Shift+Return only copies",
        "· 在历史窗口中，回车粘贴到之前的窗口（桌面不支持粘贴时只复制）；Shift+回车 只复制",
        "· 履歴では Enter で元のウィンドウに貼り付けます（貼り付けできないデスクトップではコピー）。Shift+Enter "
        "はコピーのみ",
        "· Dans l'historique, Entrée colle dans la fenêtre d'où vous venez (là où ce bureau ne peut pas coller, "
        "elle copie)\u00A0; Maj+Entrée copie seulement",
        "· Im Verlauf fügt Eingabe in das vorige Fenster ein (wo dieser Desktop nicht einfügen kann, wird "
        "kopiert); Umschalt+Eingabe kopiert nur"},
    {"· Alt+1…9 pastes a numbered row; Ctrl+Return pastes as plain text",
        "· Alt+1…9 粘贴对应编号的行；Ctrl+回车 粘贴为纯文本",
        "· Alt+1…9 で番号の行を貼り付け、Ctrl+Enter でプレーンテキストとして貼り付け",
        "· Alt+1…9 colle une ligne numérotée\u00A0; Ctrl+Entrée colle en texte brut",
        "· Alt+1…9 fügt eine nummerierte Zeile ein; Strg+Eingabe fügt als reinen Text ein"},
    {"· 📌 Ctrl+P or a row's pin keeps an entry through Clear All, the 5000-entry limit and expiry",
        "· 📌 Ctrl+P 或行上的图钉可固定记录，清除全部、5000 条上限和过期清理都会保留它",
        "· 📌 Ctrl+P または行のピンでピン留めすると、「すべて削除」、5000 件の上限、期限切れでも残ります",
        "· 📌 Ctrl+P ou l'épingle d'une ligne garde l'entrée malgré «\u00A0Tout effacer\u00A0», la limite de 5000 "
        "entrées et l'expiration",
        "· 📌 Strg+P oder die Nadel einer Zeile heftet einen Eintrag an: „Alle löschen“, die Grenze von 5000 "
        "Einträgen und das Vergessen nach Ablauf behalten ihn"},
    {"· Preferences: reused entries can move to the top instead of being recorded again, and entries can be "
     "forgotten after some days",
        "· 偏好设置：可让重用的记录移到顶部而不再重复记录，也可让记录在若干天后自动遗忘",
        "· 設定では、再利用した項目を記録し直さずに先頭へ移動したり、一定の日数が過ぎた項目を自動で削除したりできます",
        "· Préférences\u00A0: les entrées réutilisées peuvent remonter en tête au lieu d'être enregistrées de "
        "nouveau, et les entrées peuvent être oubliées après quelques jours",
        "· Einstellungen: Wiederverwendete Einträge können nach oben rücken, statt neu aufgezeichnet zu werden, "
        "und Einträge können nach einigen Tagen vergessen werden"},
}};

constexpr LocalizedText helpHistoryTitle{"History:", "历史记录：", "履歴：", "Historique\u00A0:", "Verlauf:"};
constexpr LocalizedText privacyLine{"Privacy: All processing is local. Your data never leaves this machine.",
    "隐私声明：所有处理均在本地完成，数据永不上传。",
    "プライバシー：処理はすべてこのコンピューター上で行われ、データが外部に送られることはありません。",
    "Confidentialité\u00A0: tout est traité localement. Vos données ne quittent jamais cet ordinateur.",
    "Datenschutz: Alles wird lokal verarbeitet. Ihre Daten verlassen diesen Rechner nie."};
constexpr std::array<LocalizedText, 3> helpHistoryLines{{
    // The chips of the history window, by their names there.
    {"· 🟢 Fulfilled  🟠 Detected  ⚪ Plain", "· 🟢 意图完成  🟠 识别未操作  ⚪ 普通复制",
        "· 🟢 完了  🟠 検出  ⚪ テキスト", "· 🟢 Terminé  🟠 Détecté  ⚪ Texte",
        "· 🟢 Erledigt  🟠 Erkannt  ⚪ Text"},
    {"· Filter by type, mode, or keyword", "· 支持按类型、模式、关键词筛选", "· 種類・モード・キーワードで絞り込めます",
        "· Filtrez par type, par mode ou par mot-clé", "· Nach Art, Modus oder Stichwort filtern"},
    {"", "", "", "", ""},
}};

// The product runs on the Linux desktop, so its description names that desktop. The Chinese text
// sets its privacy notice on two lines.
constexpr std::array<LocalizedText, 5> aboutLines{{
    {"Linux smart clipboard assistant.", "Linux 智能剪贴板助手。", "Linux 向けのスマートなクリップボードアシスタント。",
        "Assistant intelligent de presse-papiers pour Linux.", "Intelligenter Zwischenablage-Assistent für Linux."},
    {"Plain text purification + Cuewise intent detection + intent history.",
        "纯文本净化 + Cuewise 智能识别 + 意图历史回溯。",
        "プレーンテキストへの整形 + Cuewise による意図の判別 + 意図の履歴。",
        "Texte brut épuré + reconnaissance d'intention Cuewise + historique des intentions.",
        "Text ohne Formatierung + Cuewise-Absichtserkennung + Absichtsverlauf."},
    {"", "", "", "", ""},
    {privacyLine.english, "隐私声明：\n所有处理均在本地完成，数据永不上传。", privacyLine.japanese, privacyLine.french,
        privacyLine.german},
    {"", "", "", "", ""},
}};

constexpr LocalizedText feedbackLabel{
    "Feedback: ", "问题反馈：", "フィードバック：", "Signaler un problème\u00A0: ", "Rückmeldung: "};
constexpr LocalizedText authorLabel{"Author: ", "作者：", "作者：", "Auteur\u00A0: ", "Autor: "};

// Ends each line itself, so the next piece starts on a new line and an empty `line` gives a blank
// one.
void append(std::string& text, std::string_view line)
{
    text += line;
    text += '\n';
}

void appendLines(std::string& text, std::span<const LocalizedText> lines)
{
    for (const LocalizedText& line : lines)
        append(text, line.current());
}

std::string body(std::span<const LocalizedText> lines, std::string text = {})
{
    appendLines(text, lines);
    text += feedbackLabel.current();
    text += feedbackAddress;
    text += '\n';
    text += authorLabel.current();
    text += authorName;
    return text;
}

std::string current(const LocalizedText& text)
{
    return std::string(text.current());
}

}  // namespace

std::string helpTitle()
{
    return current(helpTitleText);
}
std::string helpButton()
{
    return current(helpButtonText);
}
std::string aboutOK()
{
    return current(aboutOKText);
}
std::string languageRestartTitle()
{
    return current(restartTitleText);
}
std::string languageRestartMsg()
{
    return current(restartMessageText);
}
std::string languageRestartNow()
{
    return current(restartNowText);
}
std::string languageRestartLater()
{
    return current(restartLaterText);
}

std::string helpText(std::string_view historyShortcut)
{
    std::string text;
    appendLines(text, helpIntroLines);
    appendLines(text, helpTips);
    append(text, "");
    append(text, helpHistoryTitle.current());
    std::string open(helpHistoryOpen.current());
    open.replace(open.find("%1"), 2, historyShortcut);
    append(text, open);
    appendLines(text, helpHistoryKeysLines);
    appendLines(text, helpHistoryLines);
    append(text, privacyLine.current());
    return body({}, std::move(text));
}

std::string aboutText()
{
    return body(aboutLines);
}

}  // namespace clipmara::L10n
