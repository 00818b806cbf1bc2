#include "localization/DetectionTexts.h"
#include "localization/LocalizedText.h"

#include <array>

namespace clipmara::L10n {

namespace {

// In the order of ContentKind: key, English, Chinese, Japanese, French, German
constexpr std::array<KeyedText, ContentKinds::allCases.size()> detectedTexts{{
    {"url", {"URL", "链接", "URL", "URL", "URL"}},
    {"email", {"Email", "邮箱", "メール", "Email", "E-Mail"}},
    {"phone", {"Phone", "电话", "電話", "Téléphone", "Telefon"}},
    {"datetime", {"Date & Time", "日期时间", "日時", "Date & Heure", "Datum & Zeit"}},
    {"color", {"Color", "颜色值", "色", "Couleur", "Farbe"}},
    {"imageURL", {"Image URL", "图片链接", "画像URL", "URL d'image", "Bild-URL"}},
    {"math", {"Math", "数学计算", "計算", "Maths", "Mathe"}},
    {"geo", {"Coordinates", "经纬度", "座標", "Coordonnées", "Koordinaten"}},
    {"richHTML", {"Rich Text", "富文本", "リッチテキスト", "Texte enrichi", "Rich Text"}},
    {"json", {"JSON", "JSON", "JSON", "JSON", "JSON"}},
}};

// The rows stand in the kinds' tag order.
static_assert(detectedTexts[static_cast<std::size_t>(ContentKind::mathExpression)].key == "math");
static_assert(detectedTexts[static_cast<std::size_t>(ContentKind::jsonContent)].key == "json");
static_assert(everyRowComplete(detectedTexts), "every kind has its label");

// In the order of CuewiseAction, keyed by the action's name.
constexpr std::array<KeyedText, CuewiseActions::allCases.size()> actionTexts{{
    {"openBrowser",
        {"Open in Browser", "浏览器打开", "ブラウザで開く", "Ouvrir dans le navigateur", "Im Browser öffnen"}},
    {"openMail", {"Compose Email", "写邮件", "メール作成", "Écrire un email", "E-Mail verfassen"}},
    {"callPhone", {"Call", "拨打电话", "電話をかける", "Appeler", "Anrufen"}},
    {"addToCalendar",
        {"Add to Calendar", "添加到日历", "カレンダーに追加", "Ajouter au calendrier", "Zum Kalender hinzufügen"}},
    {"copyColorHex", {"Copy HEX", "复制 HEX", "HEXをコピー", "Copier HEX", "HEX kopieren"}},
    {"copyColorRGB", {"Copy RGB", "复制 RGB", "RGBをコピー", "Copier RGB", "RGB kopieren"}},
    {"copyResult", {"Copy Result", "复制结果", "結果をコピー", "Copier le résultat", "Ergebnis kopieren"}},
    {"openMapLocation", {"Open in Maps", "地图定位", "マップで開く", "Ouvrir dans Plans", "In Karten öffnen"}},
    {"convertToMarkdown",
        {"Convert to Markdown", "转为 Markdown", "Markdownに変換", "Convertir en Markdown",
            "In Markdown konvertieren"}},
    {"convertToPlainText",
        {"Convert to Plain Text", "转为纯文本", "プレーンテキストに変換", "Convertir en texte brut",
            "In Text konvertieren"}},
    {"formatJSON", {"Format", "格式化", "フォーマット", "Formater", "Formatieren"}},
    {"minifyJSON", {"Minify", "压缩", "縮小", "Minifier", "Komprimieren"}},
    {"openRepo", {"Open Repo", "打开仓库", "リポジトリを開く", "Ouvrir le dépôt", "Repo öffnen"}},
}};

static_assert(actionTexts[CuewiseActions::copyColorHex].key == "copyColorHex");
static_assert(actionTexts[CuewiseActions::openRepo].key == "openRepo");
static_assert(everyRowComplete(actionTexts), "every action has its label");

}  // namespace

std::string Detected::text(ContentKind kind)
{
    return std::string(detectedTexts.at(static_cast<std::size_t>(kind)).text.current());
}
std::string Action::text(CuewiseActions::Case action)
{
    return std::string(actionTexts.at(action).text.current());
}
std::string Detected::relabeled(std::string_view label)
{
    return relabel(detectedTexts, label);
}
std::string Action::relabeled(std::string_view label)
{
    return relabel(actionTexts, label);
}

}  // namespace clipmara::L10n
