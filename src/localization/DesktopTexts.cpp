#include "localization/DesktopTexts.h"

#include "localization/LocalizedText.h"

namespace clipmara::L10n {

namespace {

// English, Chinese, Japanese, French, German
constexpr LocalizedText clearUnavailableText{
    "Another Clipmara is using this history. Clear All is available once it has quit.",
    "另一个 Clipmara 正在使用此历史记录。它退出后才能清除全部。",
    "別の Clipmara がこの履歴を使用中です。終了すると「すべて削除」を使えます。",
    "Un autre Clipmara utilise cet historique. « Tout effacer » sera possible une fois qu'il sera fermé.",
    "Ein anderes Clipmara verwendet diesen Verlauf. „Alle löschen“ ist möglich, sobald es beendet ist.",
};
constexpr LocalizedText loginUnavailableText{
    "Available once Clipmara is installed; this copy runs from a build folder.",
    "安装 Clipmara 后可用；当前副本从构建目录运行。",
    "Clipmara をインストールすると使えます。このコピーはビルドフォルダーから実行されています。",
    "Disponible une fois Clipmara installé ; cette copie s'exécute depuis un dossier de compilation.",
    "Verfügbar, sobald Clipmara installiert ist; diese Kopie läuft aus einem Build-Ordner.",
};
constexpr LocalizedText noTrayTitleText{
    "Clipmara is running",
    "Clipmara 正在运行",
    "Clipmara は実行中です",
    "Clipmara est lancé",
    "Clipmara läuft",
};
constexpr LocalizedText noTrayMessageText{
    "No system tray was found, so Clipmara shows no icon. Run clipmara again to open its menu. On GNOME, the "
    "AppIndicator extension shows the icon.",
    "未找到系统托盘，因此 Clipmara 不显示图标。再次运行 clipmara 可打开菜单。在 GNOME 上，AppIndicator "
    "扩展可显示图标。",
    "システムトレイが見つからないため、Clipmara のアイコンは表示されません。もう一度 clipmara "
    "を実行するとメニューが開きます。"
    "GNOME では AppIndicator 拡張機能でアイコンを表示できます。",
    "Aucune zone de notification trouvée : Clipmara n'affiche pas d'icône. Relancez clipmara pour ouvrir son menu. "
    "Sous GNOME, l'extension AppIndicator affiche l'icône.",
    "Kein Infobereich gefunden, daher zeigt Clipmara kein Symbol. Starten Sie clipmara erneut, um sein Menü zu öffnen. "
    "Unter GNOME zeigt die Erweiterung AppIndicator das Symbol.",
};
// The line atop the menu window shown because no tray holds the icon.
constexpr LocalizedText noTrayMenuNoteText{
    "No tray: run clipmara again to reopen this menu.",
    "无托盘：再次运行 clipmara 可重开此菜单。",
    "トレイなし：clipmara の再実行でまた開きます。",
    "Pas de zone de notification : relancez clipmara pour rouvrir ce menu.",
    "Kein Infobereich: clipmara erneut starten öffnet dieses Menü wieder.",
};

std::string current(const LocalizedText& text)
{
    return std::string(text.current());
}

}  // namespace

std::string historyClearUnavailable()
{
    return current(clearUnavailableText);
}
std::string launchAtLoginUnavailable()
{
    return current(loginUnavailableText);
}
std::string noTrayTitle()
{
    return current(noTrayTitleText);
}
std::string noTrayMessage()
{
    return current(noTrayMessageText);
}
std::string noTrayMenuNote()
{
    return current(noTrayMenuNoteText);
}

}  // namespace clipmara::L10n
