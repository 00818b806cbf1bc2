#include "detectors/DatetimeDetector.h"

#include "detectors/LocaleDateFormats.h"
#include "detectors/TextScan.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>

#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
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
// "Wednesday, 29 September 2027 at 10:30:45 PM" and the like, with room for longer month and
// weekday names; a longer text is prose.
constexpr std::size_t longestWrittenDateBytes = 96;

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

struct LayoutFormat {
    std::string_view separators;
    bool yearFirst = false;
    std::unique_ptr<icu::SimpleDateFormat> format;
};

using Layouts = std::vector<LayoutFormat>;

Layouts buildLayouts()
{
    Layouts built;
    const icu::Locale chinese("zh_CN");
    for (const auto& layout : layoutTable) {
        UErrorCode status = U_ZERO_ERROR;
        const auto pattern = icu::UnicodeString::fromUTF8(
            icu::StringPiece(layout.pattern.data(), static_cast<int32_t>(layout.pattern.size())));
        auto format = std::make_unique<icu::SimpleDateFormat>(pattern, chinese, status);
        if (U_FAILURE(status))
            continue;  // without ICU's locale data this layout is simply never matched
        format->setLenient(false);
        built.push_back({layout.separators, layout.pattern.starts_with("yyyy"), std::move(format)});
    }
    return built;
}

// Built with the first text shaped like a date, not at start: ICU's calendar and locale data stay
// resident (some 3 MB) once loaded, and most sessions see no date for a long time.
const Layouts& threadLayouts()
{
    thread_local const Layouts layouts = buildLayouts();
    return layouts;
}

const LocaleDateFormats& threadFormats(const std::string& locale)
{
    thread_local std::map<std::string, LocaleDateFormats> byLocale;
    auto found = byLocale.find(locale);
    if (found == byLocale.end())
        found = byLocale.emplace(locale, LocaleDateFormats::of(locale)).first;
    return found->second;
}

// One reading of one text: a strict Gregorian calendar in the system time zone as it is now (the
// formats of a thread may be older than a change of it), cleared, so that after parsing it tells
// which fields the text gave.
class Reading {
public:
    explicit Reading(TimePoint now)
    {
        UErrorCode status = U_ZERO_ERROR;
        calendar = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::createDefault(), status);
        if (U_FAILURE(status)) {
            calendar.reset();
            return;
        }
        calendar->setLenient(false);
        calendar->setTime(static_cast<UDate>(now.time_since_epoch().count()), status);
        today = {calendar->get(UCAL_YEAR, status), calendar->get(UCAL_MONTH, status), calendar->get(UCAL_DATE, status)};
        if (U_FAILURE(status))
            calendar.reset();
    }

    bool usable() const { return calendar != nullptr; }

    // A calendar with no field set.
    std::unique_ptr<icu::Calendar> blank() const
    {
        std::unique_ptr<icu::Calendar> fresh(calendar->clone());
        fresh->clear();
        return fresh;
    }

    // The point in time of the parsed fields, a missing date taken from today and a missing year
    // from this year; nothing for fields that name no day ("2025-02-29").
    std::optional<TimePoint> complete(icu::Calendar& parsed) const
    {
        const bool hasDay = parsed.isSet(UCAL_MONTH) || parsed.isSet(UCAL_DATE);
        if (!hasDay) {
            parsed.set(UCAL_YEAR, today[0]);
            parsed.set(UCAL_MONTH, today[1]);
            parsed.set(UCAL_DATE, today[2]);
        } else if (!parsed.isSet(UCAL_YEAR)) {
            parsed.set(UCAL_YEAR, today[0]);
        }
        UErrorCode status = U_ZERO_ERROR;
        const UDate date = parsed.getTime(status);
        if (U_FAILURE(status) || !std::isfinite(date))
            return std::nullopt;
        return TimePoint(std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(date))));
    }

private:
    std::unique_ptr<icu::Calendar> calendar;
    std::array<int32_t, 3> today{};
};

icu::UnicodeString unicodeOf(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// Parses from `start`; the end of what was read, or nothing.
std::optional<int32_t> parseAt(
    const icu::SimpleDateFormat& format, const icu::UnicodeString& text, int32_t start, icu::Calendar& calendar)
{
    icu::ParsePosition position(start);
    format.parse(text, calendar, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() <= start)
        return std::nullopt;
    return position.getIndex();
}

// The length of the text's first run of digits.
int32_t firstDigitRun(const icu::UnicodeString& text)
{
    int32_t start = 0;
    while (start < text.length() && !u_isdigit(text.char32At(start)))
        start = text.moveIndex32(start, 1);
    int32_t digits = 0;
    for (int32_t at = start; at < text.length() && u_isdigit(text.char32At(at)); at = text.moveIndex32(at, 1))
        ++digits;
    return digits;
}

std::optional<TimePoint> readLayouts(std::string_view text, const Reading& reading)
{
    const auto separators = separatorsOf(text);
    if (!separators)
        return std::nullopt;
    std::optional<icu::UnicodeString> subject;
    for (const auto& format : threadLayouts()) {
        if (format.separators != *separators)
            continue;
        if (!subject)
            subject = unicodeOf(text);
        // "yyyy" reads "3" as the year 3: "3/4/26" is no date of this layout.
        if (format.yearFirst && firstDigitRun(*subject) != 4)
            continue;
        auto calendar = reading.blank();
        // The whole text must be read: "2025-01-05 14:30:00" is no "yyyy-MM-dd HH:mm" date.
        if (parseAt(*format.format, *subject, 0, *calendar) != subject->length())
            continue;
        if (auto date = reading.complete(*calendar))
            return date;
    }
    return std::nullopt;
}

// White space as single plain spaces, the way the locale patterns are written.
icu::UnicodeString withSingleSpaces(const icu::UnicodeString& text)
{
    icu::UnicodeString spaced;
    for (int32_t i = 0; i < text.length(); ++i) {
        const char16_t c = text.charAt(i);
        if (!u_isUWhiteSpace(c))
            spaced.append(c);
        else if (!spaced.isEmpty() && spaced.charAt(spaced.length() - 1) != u' ')
            spaced.append(u' ');
    }
    return spaced;
}

// Digits written in the fields of a numeric date, as people write dates and not version numbers
// or sums: three groups; a year of four digits, or of two at the end after slashes ("3/4/26") or
// after a padded day and month ("02.01.27").
bool isPlausibleNumericDate(const icu::UnicodeString& text, int32_t end, bool yearFirst)
{
    std::vector<int32_t> groups;
    bool slashes = false;
    for (int32_t i = 0; i < end; ++i) {
        const char16_t c = text.charAt(i);
        if (c >= u'0' && c <= u'9') {
            if (i == 0 || !(text.charAt(i - 1) >= u'0' && text.charAt(i - 1) <= u'9'))
                groups.push_back(0);
            ++groups.back();
        }
        slashes = slashes || c == u'/';
    }
    if (groups.size() != 3)
        return false;
    const int32_t year = yearFirst ? groups.front() : groups.back();
    const int32_t first = yearFirst ? groups[1] : groups[0];
    const int32_t second = yearFirst ? groups[2] : groups[1];
    if (first > 2 || second > 2)
        return false;
    return year == 4 || (!yearFirst && year == 2 && (slashes || (first == 2 && second == 2)));
}

// The end of what joins a date to a time: spaces, a comma, the locale's word ("at"); nothing when
// the date runs straight into what follows.
std::optional<int32_t> skipJoiner(
    const icu::UnicodeString& text, int32_t at, const std::vector<icu::UnicodeString>& words)
{
    const int32_t start = at;
    if (at < text.length() && text.charAt(at) == u',')
        ++at;
    if (at < text.length() && text.charAt(at) == u' ')
        ++at;
    for (const auto& word : words) {
        if (at + word.length() < text.length() && text.charAt(at + word.length()) == u' ' &&
            text.caseCompare(at, word.length(), word, U_FOLD_CASE_DEFAULT) == 0) {
            at += word.length() + 1;
            break;
        }
    }
    if (at == start || at >= text.length())
        return std::nullopt;
    return at;
}

std::optional<TimePoint> readLocaleForms(std::string_view text, const std::string& locale, const Reading& reading)
{
    const LocaleDateFormats& formats = threadFormats(locale);
    const icu::UnicodeString subject = withSingleSpaces(unicodeOf(text));
    const int32_t length = subject.length();
    for (const auto& date : formats.dates) {
        auto calendar = reading.blank();
        const auto end = parseAt(*date.format, subject, 0, *calendar);
        if (!end || (date.numeric && !isPlausibleNumericDate(subject, *end, date.yearFirst)))
            continue;
        if (*end == length) {
            if (auto point = reading.complete(*calendar))
                return point;
            continue;
        }
        const auto timeStart = skipJoiner(subject, *end, formats.joiningWords);
        if (!timeStart)
            continue;
        for (const auto& time : formats.times) {
            std::unique_ptr<icu::Calendar> withTime(calendar->clone());
            if (parseAt(*time.format, subject, *timeStart, *withTime) != length)
                continue;
            if (auto point = reading.complete(*withTime))
                return point;
        }
    }
    for (const auto& time : formats.times) {
        auto calendar = reading.blank();
        if (parseAt(*time.format, subject, 0, *calendar) != length)
            continue;
        if (auto point = reading.complete(*calendar))
            return point;
    }
    return std::nullopt;
}

bool hasDigit(std::string_view text)
{
    for (std::size_t offset = 0; offset < text.size();) {
        if (u_isdigit(static_cast<UChar32>(TextScan::next(text, offset))))
            return true;
    }
    return false;
}

TimePoint systemNow()
{
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

}  // namespace

DatetimeDetector::DatetimeDetector(std::string identifier, int priority, std::string locale, Clock now)
    : ContentDetecting(std::move(identifier), priority),
      locale(std::move(locale)),
      now(now ? std::move(now) : systemNow)
{ }

std::optional<DetectedContent> DatetimeDetector::detect(std::string_view text, std::optional<std::string_view>) const
{
    // Every reading needs a digit, and no date is longer than this.
    if (text.size() > longestWrittenDateBytes || !hasDigit(text))
        return std::nullopt;
    const Reading reading(now());
    if (!reading.usable())
        return std::nullopt;
    auto date = readLayouts(text, reading);
    if (!date)
        date = readLocaleForms(text, locale, reading);
    if (date)
        return DetectedContent::datetime(*date, std::string(text));
    return std::nullopt;
}

bool DatetimeDetector::readsAsDate(std::string_view text)
{
    if (text.empty() || text.size() > INT32_MAX)
        return false;
    const Reading reading(systemNow());
    return reading.usable() && readLayouts(text, reading).has_value();
}

}  // namespace clipmara
