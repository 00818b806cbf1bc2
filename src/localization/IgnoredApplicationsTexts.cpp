#include "localization/IgnoredApplicationsTexts.h"

#include "localization/LocalizedText.h"

#include <array>

namespace clipmara::L10n::IgnoredApplications {

namespace {

constexpr LocalizedText labelText{
    "Apps Left Out", "排除的应用", "除外するアプリ", "Applications exclues", "Ausgeschlossene Apps"};
constexpr LocalizedText notHereText{
    "not on Wayland", "Wayland 下不可用", "Wayland では無効", "pas sous Wayland", "nicht unter Wayland"};
constexpr LocalizedText noneText{"none", "无", "なし", "aucun", "keine"};

// %1 the programs, %2 the key, %3 the settings file.
constexpr std::array<LocalizedText, 3> noteLines{{
    {"Copies from these programs are never handled or recorded: %1.", "来自这些程序的复制内容不会被处理或记录：%1。",
        "これらのプログラムからのコピーは処理も記録もされません：%1。",
        "Les copies de ces programmes ne sont jamais traitées ni enregistrées : %1.",
        "Kopien aus diesen Programmen werden nie verarbeitet oder aufgezeichnet: %1."},
    {"The list is the key %2 in %3: names separated by commas, each a program's WM_CLASS or executable "
     "(case does not matter); empty leaves no program out. Read at start.",
        "列表是 %3 中的键 %2：以逗号分隔的名称，每个为程序的 WM_CLASS 或可执行文件名（不区分大小写）；"
        "留空则不排除任何程序。启动时读取。",
        "リストは %3 のキー %2 です。カンマ区切りの名前で、それぞれプログラムの WM_CLASS または実行ファイル名"
        "（大文字と小文字は区別しません）。空にすると何も除外しません。起動時に読み込みます。",
        "La liste est la clé %2 dans %3 : des noms séparés par des virgules, chacun le WM_CLASS ou "
        "l'exécutable d'un programme (sans tenir compte de la casse) ; vide, elle n'exclut aucun programme. "
        "Lue au démarrage.",
        "Die Liste ist der Schlüssel %2 in %3: Namen durch Kommas getrennt, jeder die WM_CLASS oder die "
        "ausführbare Datei eines Programms (Groß- und Kleinschreibung egal); leer schließt sie kein Programm "
        "aus. Wird beim Start gelesen."},
    {"Honoured on X11, and for X11 programs under Xwayland while Clipmara uses the X11 clipboard. On "
     "Wayland the source program is not told to other programs, so the list cannot be honoured there. "
     "Copies a password manager marks secret are ignored everywhere.",
        "在 X11 上生效；在 Xwayland 下，当 Clipmara 使用 X11 剪贴板时对 X11 程序生效。Wayland "
        "不会把复制来源的程序告诉其他程序，因此在 Wayland "
        "上无法生效。被密码管理器标记为机密的复制内容在任何地方都会被忽略。",
        "X11 で有効です。Xwayland 上の X11 プログラムには、Clipmara が X11 クリップボードを使う間だけ有効です。"
        "Wayland ではコピー元のプログラムが他のプログラムに知らされないため、このリストは使えません。"
        "パスワードマネージャーが機密と示したコピーはどこでも無視されます。",
        "Appliquée sous X11, et aux programmes X11 sous Xwayland tant que Clipmara utilise le presse-papiers "
        "X11. Sous Wayland, le programme d'origine n'est pas communiqué aux autres programmes : la liste ne "
        "peut pas y être appliquée. Les copies qu'un gestionnaire de mots de passe marque secrètes sont "
        "ignorées partout.",
        "Wirksam unter X11 und für X11-Programme unter Xwayland, solange Clipmara die X11-Zwischenablage "
        "nutzt. Unter Wayland erfahren andere Programme nicht, welches Programm kopiert hat, daher kann die "
        "Liste dort nicht wirken. Kopien, die ein Passwortmanager als geheim markiert, werden überall "
        "ignoriert."},
}};
static_assert(labelText.complete() && notHereText.complete() && noneText.complete() && everyRowComplete(noteLines),
    "every text of the row in all five languages");

// One pass, so that a value that holds "%2" (a folder may) is never taken for a mark.
std::string filled(std::string_view text, const std::array<std::string_view, 3>& values)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '3') {
            out += values[static_cast<std::size_t>(text[i + 1] - '1')];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string label()
{
    return std::string(labelText.current());
}

std::string notHere()
{
    return std::string(notHereText.current());
}

std::string note(std::string_view programs, std::string_view key, std::string_view file)
{
    std::string text;
    for (const LocalizedText& line : noteLines) {
        if (!text.empty())
            text += '\n';
        text += line.current();
    }
    return filled(text, {programs.empty() ? noneText.current() : programs, key, file});
}

}  // namespace clipmara::L10n::IgnoredApplications
