#include "detectors/DatetimeDetector.h"

#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <memory>

using namespace clipmara;

namespace {

constexpr std::int64_t jan5th2025 = 1736006400000;  // 2025-01-05 00:00 +08:00
constexpr std::int64_t hour = 3600000;
constexpr std::int64_t minute = 60000;
constexpr std::int64_t day = 24 * hour;
// "Now" in every test: 2026-07-15 09:41:27 +08:00.
constexpr std::int64_t jul15th2026 = 1784044800000;  // 2026-07-15 00:00 +08:00
constexpr std::int64_t now = jul15th2026 + 9 * hour + 41 * minute + 27000;
constexpr std::int64_t jan1st2026 = jul15th2026 - 195 * day;
constexpr std::int64_t jan2nd2027 = 1798819200000;  // 2027-01-02 00:00 +08:00
constexpr std::int64_t mar4th2026 = jan1st2026 + 62 * day;
constexpr std::int64_t apr3rd2026 = jan1st2026 + 92 * day;

// Detectors read in the system time zone, here Shanghai (+08:00, no daylight saving), at a fixed now.
class DatetimeDetectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous.reset(icu::TimeZone::createDefault());
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Asia/Shanghai"));
    }
    void TearDown() override { icu::TimeZone::adoptDefault(previous.release()); }

    static DatetimeDetector detectorFor(std::string locale)
    {
        return DatetimeDetector(
            "datetime", 11, std::move(locale), [] { return TimePoint(std::chrono::milliseconds(now)); });
    }

    static std::optional<std::int64_t> millisecondsOf(const DatetimeDetector& detector, const std::string& text)
    {
        const auto content = detector.detect(text, std::nullopt);
        if (!content)
            return std::nullopt;
        const auto* payload = content->as<DetectedContent::Datetime>();
        EXPECT_NE(payload, nullptr);
        EXPECT_EQ(payload->text, text);
        return payload->date.time_since_epoch().count();
    }

    static void expectReadings(
        const std::string& locale, const std::vector<std::pair<std::string, std::optional<std::int64_t>>>& cases)
    {
        const DatetimeDetector detector = detectorFor(locale);
        for (const auto& [text, expected] : cases)
            EXPECT_EQ(millisecondsOf(detector, text), expected) << locale << " text: \"" << text << "\"";
    }

    std::unique_ptr<icu::TimeZone> previous;
};

}  // namespace

TEST_F(DatetimeDetectorTest, ReadsTheTenLayoutsInTheSystemTimeZone)
{
    const std::int64_t afternoon = jan5th2025 + 14 * hour + 30 * minute;
    // A day and month without a year are in this year; a time alone is today.
    const std::int64_t jan5th2026 = jan1st2026 + 4 * day;
    expectReadings("zh_CN",
        {
            {"2025-01-05 14:30:00", afternoon},
            {"2025-01-05 14:30:59", afternoon + 59000},
            {"2025-01-05 14:30", afternoon},
            {"2025/01/05 14:30", afternoon},
            {"2025-01-05", jan5th2025},
            {"2025/01/05", jan5th2025},
            {"2025\u5E741\u67085\u65E5 14:30", afternoon},
            {"2025\u5E741\u67085\u65E5", jan5th2025},
            {"1\u67085\u65E5 14:30", jan5th2026 + 14 * hour + 30 * minute},
            {"01-05 14:30", jan5th2026 + 14 * hour + 30 * minute},
            {"14:30", jul15th2026 + 14 * hour + 30 * minute},
            {"2024-02-29", 1709136000000},
        });
}

TEST_F(DatetimeDetectorTest, RejectsOtherLayoutsInvalidFieldsAndTrailingText)
{
    const DatetimeDetector detector = detectorFor("zh_CN");
    for (const std::string text : {"25:00", "2025-13-40 10:00", "2025-02-29", "2025-01-05 14:30:60",
             "2025-01-05T14:30:00Z", "\u4E0B\u53483\u70B9", "14:30 pm", "14:30\n", "14:30:00x", "1430", "",
             "2025-01-05 14:30:00 extra", "\xFF\xFE:\x00"}) {
        EXPECT_FALSE(millisecondsOf(detector, text)) << "text: \"" << text << "\"";
    }
}

TEST_F(DatetimeDetectorTest, ReadsTimesWithSecondsAndAmPmAsToday)
{
    const std::int64_t today = jul15th2026;
    for (const char* locale : {"en_US", "de_DE", "ja_JP", ""}) {
        expectReadings(locale,
            {
                {"14:30:12", today + 14 * hour + 30 * minute + 12000},
                {"2:30 PM", today + 14 * hour + 30 * minute},
                {"2:30 pm", today + 14 * hour + 30 * minute},
                {"11:05:09 AM", today + 11 * hour + 5 * minute + 9000},
                {"12:00 AM", today},
                {"13:30 PM", std::nullopt},
                {"14:30:61", std::nullopt},
                {"3:2", std::nullopt},  // a score, not a time
                {"2:30PM x", std::nullopt},
            });
    }
}

TEST_F(DatetimeDetectorTest, ReadsNumericDatesInTheLocalesOrderOfDayAndMonth)
{
    // Points are day-month-year everywhere; slashes follow the locale; a reading that is impossible
    // there is no date, rather than one in another order.
    expectReadings("en_US",
        {
            {"03/04/2026", mar4th2026},
            {"3/4/26", mar4th2026},
            {"13/04/2026", std::nullopt},
            {"02.01.2027", jan2nd2027},
            {"03/04/2026 14:30", mar4th2026 + 14 * hour + 30 * minute},
            {"03/04/2026, 2:30 PM", mar4th2026 + 14 * hour + 30 * minute},
        });
    expectReadings("de_DE",
        {
            {"03/04/2026", apr3rd2026},
            {"02.01.2027", jan2nd2027},
            {"2.1.2027", jan2nd2027},
            {"02.01.27", jan2nd2027},
            {"04/13/2026", std::nullopt},
            {"31.02.2027", std::nullopt},
            {"02.01.2027 14:30", jan2nd2027 + 14 * hour + 30 * minute},
        });
    expectReadings("en_GB", {{"03/04/2026", apr3rd2026}});
    expectReadings("ja_JP", {{"2026/4/3", apr3rd2026}, {"03/04/2026", mar4th2026}});
    // Numbers that only look like dates: versions, amounts, sums.
    for (const char* locale : {"en_US", "de_DE"}) {
        expectReadings(locale,
            {
                {"1.2.3", std::nullopt},
                {"1.2.10", std::nullopt},
                {"2.1.27", std::nullopt},
                {"12,99", std::nullopt},
                {"1.234,56", std::nullopt},
                {"3.14", std::nullopt},
                {"2027", std::nullopt},
                {"10/4", std::nullopt},
            });
    }
}

TEST_F(DatetimeDetectorTest, ReadsWrittenMonthsInTheLocaleAndInEnglish)
{
    const std::int64_t afternoon = jan2nd2027 + 14 * hour + 30 * minute;
    for (const char* locale : {"en_US", "de_DE", "fr_FR", ""}) {
        expectReadings(locale,
            {
                {"2 January 2027", jan2nd2027},
                {"Jan 2, 2027", jan2nd2027},
                {"January 2, 2027", jan2nd2027},
                {"Saturday, January 2, 2027", jan2nd2027},
                {"2 Jan 2027 14:30", afternoon},
                {"Jan 2, 2027, 2:30 PM", afternoon},
                {"January 2, 2027 at 2:30 PM", afternoon},
                {"Jan 2", jan1st2026 + 1 * day},
                {"Jan 32, 2027", std::nullopt},
                {"Janu 2, 2027", std::nullopt},
                {"in Jan 2, 2027", std::nullopt},
            });
    }
    expectReadings("de_DE",
        {
            {"2. Januar 2027", jan2nd2027},
            {"Samstag, 2. Januar 2027", jan2nd2027},
            {"2. Januar 2027 um 14:30", afternoon},
        });
    expectReadings("fr_FR", {{"2 janvier 2027", jan2nd2027}, {"2 janvier 2027 à 14:30", afternoon}});
    expectReadings("en_US", {{"2. Januar 2027", std::nullopt}});  // German months only for a German locale
}

TEST_F(DatetimeDetectorTest, TheLayoutTestThatMathAsksIgnoresTheLocale)
{
    EXPECT_TRUE(DatetimeDetector::readsAsDate("2025-01-05"));
    EXPECT_FALSE(DatetimeDetector::readsAsDate("Jan 5, 2025"));
    EXPECT_FALSE(DatetimeDetector::readsAsDate("1+2"));
}
