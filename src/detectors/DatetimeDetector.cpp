#include "detectors/DatetimeDetector.h"

#include "detectors/TextScan.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>

#include <array>
#include <climits>
#include <memory>
#include <cmath>
#include <vector>

namespace clipmara {

namespace {

struct Layout {
    std::string_view pattern;
    // The pattern's characters other than fields and white space, in order.
    std::string_view separators;
};

// Tried in this order; the first that reads the whole text wins.
constexpr std::array<Layout, 10> layoutTable{{
    {"yyyy-MM-dd HH:mm:ss", "--::"},
    {"yyyy-MM-dd HH:mm", "--:"},
    {"yyyy/MM/dd HH:mm", "//:"},
    {"yyyy-MM-dd", "--"},
    {"yyyy/MM/dd", "//"},
    {"yyyy\u5E74M\u6708d\u65E5 HH:mm", "\u5E74\u6708\u65E5:"},
    {"yyyy\u5E74M\u6708d\u65E5", "\u5E74\u6708\u65E5"},
    {"M\u6708d\u65E5 HH:mm", "\u6708\u65E5:"},
    {"MM-dd HH:mm", "-:"},
    {"HH:mm", ":"},
}};

constexpr std::size_t longestSeparators = 16;

// The text's characters other than decimal digits and white space, or nothing once they are
// longer than any layout's. Strict parsing takes only digits in the fields and only the pattern's
// characters between them, so a layout whose separators differ is not asked at all: prose costs
// one short scan instead of ten parses.
std::optional<std::string> separatorsOf(std::string_view text)
{
    std::string separators;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        const auto c = static_cast<UChar32>(TextScan::next(text, offset));
        if (u_isdigit(c) || u_isUWhiteSpace(c))
            continue;
        separators.append(text.substr(start, offset - start));
        if (separators.size() > longestSeparators)
            return std::nullopt;
    }
    return separators;
}

using Formats = std::vector<std::pair<std::string_view, std::unique_ptr<icu::SimpleDateFormat>>>;

Formats buildFormats()
{
    Formats built;
    const icu::Locale chinese("zh_CN");
    for (const auto& layout : layoutTable) {
        UErrorCode status = U_ZERO_ERROR;
        const auto pattern = icu::UnicodeString::fromUTF8(
            icu::StringPiece(layout.pattern.data(), static_cast<int32_t>(layout.pattern.size())));
        auto format = std::make_unique<icu::SimpleDateFormat>(pattern, chinese, status);
        if (U_FAILURE(status))
            continue;  // without ICU's locale data this layout is simply never matched
        format->setLenient(false);
        built.emplace_back(layout.separators, std::move(format));
    }
    return built;
}

// Built with the first text shaped like a date, not at start: ICU's calendar and locale data stay
// resident (some 3 MB) once loaded, and most sessions see no date for a long time.
const Formats& threadFormats()
{
    thread_local const Formats formats = buildFormats();
    return formats;
}

std::optional<TimePoint> parseDate(std::string_view text)
{
    if (text.size() > INT32_MAX)
        return std::nullopt;
    const auto separators = separatorsOf(text);
    if (!separators)
        return std::nullopt;
    std::optional<icu::UnicodeString> subject;
    // The system time zone as it is now: the formats of a thread may be older than a change of it.
    std::unique_ptr<icu::TimeZone> zone;
    for (const auto& [layoutSeparators, format] : threadFormats()) {
        if (layoutSeparators != *separators)
            continue;
        if (!subject)
            subject = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
        if (!zone)
            zone.reset(icu::TimeZone::createDefault());
        if (format->getTimeZone() != *zone)
            format->setTimeZone(*zone);
        icu::ParsePosition position(0);
        const UDate date = format->parse(*subject, position);
        // The whole text must be read: "2025-01-05 14:30:00" is no "yyyy-MM-dd HH:mm" date.
        if (position.getErrorIndex() >= 0 || position.getIndex() != subject->length() || !std::isfinite(date))
            continue;
        return TimePoint(std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(date))));
    }
    return std::nullopt;
}

}  // namespace

DatetimeDetector::DatetimeDetector(std::string identifier, int priority)
    : ContentDetecting(std::move(identifier), priority)
{ }

std::optional<DetectedContent> DatetimeDetector::detect(std::string_view text, std::optional<std::string_view>) const
{
    if (const auto date = parseDate(text))
        return DetectedContent::datetime(*date, std::string(text));
    return std::nullopt;
}

bool DatetimeDetector::readsAsDate(std::string_view text)
{
    return parseDate(text).has_value();
}

}  // namespace clipmara
