#include "detectors/LocaleDateFormats.h"

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace clipmara {

namespace {

// Dates: numeric, then with written months, with and without a weekday and a year.
constexpr std::array<const char*, 7> dateSkeletons{"yMd", "yMMMd", "yMMMMd", "yMMMEd", "yMMMMEEEEd", "MMMd", "MMMMd"};
constexpr std::array<const char*, 4> timeSkeletons{"Hm", "Hms", "hm", "hms"};
constexpr std::array<const char*, 2> englishLocales{"en_US", "en_GB"};
// A time with seconds on a 24-hour clock reads the same everywhere.
constexpr const char* everywhereTime = "HH:mm:ss";

// No-break and other spaces in ICU's patterns ("h:mm\u202Fa") as the plain space people type;
// the text read is made the same way.
icu::UnicodeString withPlainSpaces(icu::UnicodeString pattern)
{
    for (int32_t i = 0; i < pattern.length(); ++i) {
        if (u_isUWhiteSpace(pattern.charAt(i)))
            pattern.setCharAt(i, u' ');
    }
    return pattern;
}

struct Shape {
    bool numeric = true;
    bool yearFirst = false;
    bool hasAmPm = false;
};

// Which fields a pattern writes, outside its quoted literals.
Shape shapeOf(const icu::UnicodeString& pattern)
{
    Shape shape;
    bool quoted = false;
    int32_t firstYear = -1;
    int32_t firstDayOrMonth = -1;
    for (int32_t i = 0; i < pattern.length();) {
        const char16_t c = pattern.charAt(i);
        if (c == u'\'') {
            quoted = !quoted;
            ++i;
            continue;
        }
        int32_t run = 1;
        while (i + run < pattern.length() && pattern.charAt(i + run) == c)
            ++run;
        if (!quoted && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) {
            if (c == u'y' && firstYear < 0)
                firstYear = i;
            if ((c == u'd' || c == u'M' || c == u'L') && firstDayOrMonth < 0)
                firstDayOrMonth = i;
            shape.hasAmPm = shape.hasAmPm || c == u'a' || c == u'b' || c == u'B';
            const bool digits = std::u16string_view(u"dyHhKkms").find(c) != std::u16string_view::npos ||
                ((c == u'M' || c == u'L') && run <= 2);
            shape.numeric = shape.numeric && digits;
        }
        i += run;
    }
    shape.yearFirst = firstYear >= 0 && (firstDayOrMonth < 0 || firstYear < firstDayOrMonth);
    return shape;
}

icu::UnicodeString patternOf(const icu::DateFormat* format)
{
    icu::UnicodeString pattern;
    if (const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format))
        simple->toPattern(pattern);
    return pattern;
}

class Builder {
public:
    // Patterns are told apart within one locale: "d MMMM y" in French does not read English months.
    explicit Builder(std::vector<LocaleDateFormats::Format>& into) : into(into), first(into.size()) { }

    // Adds the pattern once; `writtenOnly` keeps only patterns with a written month or an AM/PM.
    void add(const icu::UnicodeString& raw, const icu::Locale& locale, bool writtenOnly)
    {
        if (raw.isEmpty())
            return;
        const icu::UnicodeString pattern = withPlainSpaces(raw);
        const Shape shape = shapeOf(pattern);
        if (writtenOnly && shape.numeric && !shape.hasAmPm)
            return;
        const auto begin = into.begin() + static_cast<std::ptrdiff_t>(first);
        const bool known = std::any_of(begin, into.end(), [&](const LocaleDateFormats::Format& format) {
            icu::UnicodeString existing;
            format.format->toPattern(existing);
            return existing == pattern;
        });
        if (known)
            return;
        UErrorCode status = U_ZERO_ERROR;
        auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
        if (U_FAILURE(status))
            return;  // without ICU's locale data the form is simply never read
        format->setLenient(false);
        into.push_back({std::move(format), shape.numeric, shape.yearFirst});
    }

private:
    std::vector<LocaleDateFormats::Format>& into;
    std::size_t first;
};

icu::UnicodeString bestPattern(icu::DateTimePatternGenerator* generator, const char* skeleton)
{
    if (!generator)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton, -1, US_INV), status);
    return U_SUCCESS(status) ? pattern : icu::UnicodeString();
}

// Whether the locale writes the month before the day in its numeric dates ("M/d/y", "y/M/d").
bool monthBeforeDay(const icu::UnicodeString& numericPattern)
{
    const int32_t month = numericPattern.indexOf(u'M');
    const int32_t day = numericPattern.indexOf(u'd');
    return month >= 0 && day >= 0 && month < day;
}

// The quoted words of the locale's long date-and-time form ("MMMM d, y 'at' h:mm a").
void addJoiningWords(const icu::Locale& locale, std::vector<icu::UnicodeString>& words)
{
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kLong, icu::DateFormat::kShort, locale));
    const icu::UnicodeString pattern = patternOf(format.get());
    for (int32_t open = pattern.indexOf(u'\''); open >= 0;) {
        const int32_t close = pattern.indexOf(u'\'', open + 1);
        if (close < 0)
            break;
        icu::UnicodeString word = pattern.tempSubStringBetween(open + 1, close);
        word.trim().toLower(locale);
        if (!word.isEmpty() && std::find(words.begin(), words.end(), word) == words.end())
            words.push_back(word);
        open = pattern.indexOf(u'\'', close + 1);
    }
}

void addLocaleForms(LocaleDateFormats& formats, const icu::Locale& locale, bool writtenOnly)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        generator.reset();
    Builder dates(formats.dates);
    Builder times(formats.times);
    for (auto style :
        {icu::DateFormat::kShort, icu::DateFormat::kMedium, icu::DateFormat::kLong, icu::DateFormat::kFull}) {
        std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(style, locale));
        dates.add(patternOf(format.get()), locale, writtenOnly);
    }
    for (const char* skeleton : dateSkeletons)
        dates.add(bestPattern(generator.get(), skeleton), locale, writtenOnly);
    if (!writtenOnly) {
        // Day, month and year with points everywhere they are used (nobody writes the month first
        // that way), and with slashes in the locale's own order.
        dates.add(icu::UnicodeString(u"d.M.y"), locale, false);
        const bool monthFirst = monthBeforeDay(bestPattern(generator.get(), "yMd"));
        dates.add(icu::UnicodeString(monthFirst ? u"M/d/y" : u"d/M/y"), locale, false);
    }
    for (auto style : {icu::DateFormat::kShort, icu::DateFormat::kMedium}) {
        std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createTimeInstance(style, locale));
        times.add(patternOf(format.get()), locale, writtenOnly);
    }
    for (const char* skeleton : timeSkeletons)
        times.add(bestPattern(generator.get(), skeleton), locale, writtenOnly);
    if (!writtenOnly)
        times.add(icu::UnicodeString(everywhereTime, -1, US_INV), locale, false);
    addJoiningWords(locale, formats.joiningWords);
}

// The locale in the Gregorian calendar, whatever calendar it uses by default.
icu::Locale gregorian(const char* id)
{
    icu::Locale locale(id);
    UErrorCode status = U_ZERO_ERROR;
    locale.setKeywordValue("calendar", "gregorian", status);
    return locale;
}

}  // namespace

LocaleDateFormats LocaleDateFormats::of(const std::string& locale)
{
    LocaleDateFormats formats;
    addLocaleForms(formats, gregorian(locale.c_str()), false);
    for (const char* english : englishLocales)
        addLocaleForms(formats, gregorian(english), true);
    return formats;
}

}  // namespace clipmara
