#include "detectors/DatetimeDetector.h"

#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <memory>

using namespace clipmara;

namespace {

// A detector built while the system time zone is Shanghai (+08:00, no daylight saving).
class DatetimeDetectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy has to be taken before adoptDefault replaces the default, or there would be
        // nothing to restore.
        previous.reset(icu::TimeZone::createDefault());
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Asia/Shanghai"));
        detector = std::make_unique<DatetimeDetector>("datetime", 11);
    }
    // adoptDefault takes ownership of the zone, so the pointer is released rather than left for
    // unique_ptr to delete a second time.
    void TearDown() override { icu::TimeZone::adoptDefault(previous.release()); }

    std::optional<std::int64_t> millisecondsOf(const std::string& text) const
    {
        const auto content = detector->detect(text, std::nullopt);
        if (!content)
            return std::nullopt;
        const auto* payload = content->as<DetectedContent::Datetime>();
        EXPECT_NE(payload, nullptr);
        // The payload must carry the input unchanged, not a normalised date.
        EXPECT_EQ(payload->text, text);
        return payload->date.time_since_epoch().count();
    }

    std::unique_ptr<icu::TimeZone> previous;
    std::unique_ptr<DatetimeDetector> detector;
};

constexpr std::int64_t jan5th2025 = 1736006400000;  // 2025-01-05 00:00 +08:00
constexpr std::int64_t hour = 3600000;
constexpr std::int64_t minute = 60000;

}  // namespace

TEST_F(DatetimeDetectorTest, ReadsTheTenLayoutsInTheSystemTimeZone)
{
    const std::int64_t afternoon = jan5th2025 + 14 * hour + 30 * minute;
    // Missing fields take 1970-01-01 00:00 in the system time zone.
    const std::int64_t jan5th1970 = 4 * (24 * hour) - 8 * hour;
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"2025-01-05 14:30:00", afternoon},
        {"2025-01-05 14:30:59", afternoon + 59000},
        {"2025-01-05 14:30", afternoon},
        {"2025/01/05 14:30", afternoon},
        {"2025-01-05", jan5th2025},
        {"2025/01/05", jan5th2025},
        {"2025\u5E741\u67085\u65E5 14:30", afternoon},
        {"2025\u5E741\u67085\u65E5", jan5th2025},
        {"1\u67085\u65E5 14:30", jan5th1970 + 14 * hour + 30 * minute},
        {"01-05 14:30", jan5th1970 + 14 * hour + 30 * minute},
        {"14:30", -8 * hour + 14 * hour + 30 * minute},
        {"2024-02-29", 1709136000000},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(millisecondsOf(text), expected) << "text: \"" << text << "\"";
}

TEST_F(DatetimeDetectorTest, RejectsOtherLayoutsInvalidFieldsAndTrailingText)
{
    for (const std::string text : {"25:00", "2025-13-40 10:00", "2025-02-29", "2025-01-05 14:30:60", "Jan 5, 2025",
             "5.1.2025", "2025-01-05T14:30:00Z", "\u4E0B\u53483\u70B9", "14:30 pm", "14:30\n", "14:30:00x", "1430", "",
             "2025-01-05 14:30:00 extra", "\xFF\xFE:\x00"}) {
        EXPECT_FALSE(millisecondsOf(text)) << "text: \"" << text << "\"";
    }
}
