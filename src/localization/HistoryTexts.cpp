#include "localization/HistoryTexts.h"
#include "localization/LocalizedText.h"

#include <array>

namespace clipmara::L10n {

namespace {

// English, Chinese, Japanese, French, German
constexpr LocalizedText justNowText{"just now", "刚刚", "たった今", "à l'instant", "gerade eben"};

// A count between a prefix and a suffix.
struct CountText {
    LocalizedText prefix;
    LocalizedText suffix;

    // Adds no spaces, so the prefix and suffix carry their own. A count of 5 in minutesText gives
    // "5m ago" in English, "il y a 5 min" in French and "vor 5 Min" in German.
    std::string format(std::int64_t count) const
    {
        return std::string(prefix.current()) + std::to_string(count) + std::string(suffix.current());
    }
};

constexpr CountText minutesText{{"", "", "", "il y a ", "vor "}, {"m ago", " 分钟前", " 分前", " min", " Min"}};
constexpr CountText hoursText{{"", "", "", "il y a ", "vor "}, {"h ago", " 小时前", " 時間前", " h", " Std"}};
constexpr CountText daysText{{"", "", "", "il y a ", "vor "}, {"d ago", " 天前", " 日前", " j", " Tagen"}};

// In the order of FilterMode: key (the filter's raw value), English, Chinese, Japanese, French, German
constexpr std::array<KeyedText, FilterModes::allCases.size()> filterTexts{{
    {"all", {"All", "全部", "すべて", "Tout", "Alle"}},
    {"intentFulfilled", {"Fulfilled", "意图", "完了", "Terminé", "Erledigt"}},
    {"detectedOnly", {"Detected", "识别", "検出", "Détecté", "Erkannt"}},
    {"unrecognized", {"Other", "未识别", "その他", "Autre", "Andere"}},
    {"plainText", {"Plain", "纯文本", "テキスト", "Texte", "Text"}},
    {"pinned", {"Pinned", "已固定", "ピン留め", "Épinglés", "Angeheftet"}},
}};

static_assert(filterTexts[FilterModes::unrecognized].key == "unrecognized");
static_assert(everyRowComplete(filterTexts), "every filter has its label");

}  // namespace

std::string History::justNow()
{
    return std::string(justNowText.current());
}
std::string History::minutesAgo(std::int64_t minutes)
{
    return minutesText.format(minutes);
}
std::string History::hoursAgo(std::int64_t hours)
{
    return hoursText.format(hours);
}
std::string History::daysAgo(std::int64_t days)
{
    return daysText.format(days);
}
std::string History::filterName(FilterModes::Case filter)
{
    return std::string(filterTexts.at(filter).text.current());
}

}  // namespace clipmara::L10n
