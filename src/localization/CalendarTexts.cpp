#include "localization/CalendarTexts.h"

#include "localization/LocalizedText.h"

namespace clipmara::L10n {

namespace {

// English, Chinese, Japanese, French, German
constexpr LocalizedText eventTitle{
    "From Clipboard", "来自剪贴板", "クリップボードから", "Du presse-papiers", "Aus der Zwischenablage"};
constexpr LocalizedText timeLabel{"Time", "时间", "時間", "Heure", "Zeit"};
constexpr LocalizedText original{"Original", "原始内容", "元の内容", "Original", "Original"};
constexpr LocalizedText labelSeparator{": ", "：", "：", "\u00A0: ", ": "};

}  // namespace

std::string calendarEventTitle()
{
    return std::string(eventTitle.current());
}
std::string calendarTime()
{
    return std::string(timeLabel.current());
}
std::string calendarOriginal()
{
    return std::string(original.current());
}
std::string calendarLabelSeparator()
{
    return std::string(labelSeparator.current());
}

}  // namespace clipmara::L10n
