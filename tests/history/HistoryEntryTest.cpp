#include "history/HistoryEntry.h"

#include "ScopedLanguage.h"

#include <gtest/gtest.h>

#include <limits>

using namespace clipmara;

namespace {

HistoryEntry entryAt(double timestamp, std::string text = "text")
{
    return HistoryEntry(HistoryRecord{Uuid::random(), std::move(text), timestamp, "cuewise", std::nullopt, std::nullopt, false});
}

}  // namespace

TEST(HistoryEntry, NewEntriesGetFreshIdsAndTheGivenTime)
{
    const auto first = HistoryEntry::make("same", "plainText", std::nullopt, std::nullopt, false, 1234.5);
    const auto second = HistoryEntry::make("same", "plainText", std::nullopt, std::nullopt, false, 1234.5);
    EXPECT_NE(first.id(), second.id());
    EXPECT_EQ(first.id().string()[14], '4');
    EXPECT_EQ(first.timestamp(), 1234.5);
    EXPECT_FALSE(first.detectedType());
    EXPECT_FALSE(first.action());
    EXPECT_FALSE(first.isIntentFulfilled());
}

TEST(HistoryEntry, PreviewIsTheFirstLineUpTo80Characters)
{
    const std::string family = "👨‍👩‍👧‍👦";
    std::string eightyFamilies;
    for (int i = 0; i < 80; ++i)
        eightyFamilies += family;
    const struct {
        std::string text;
        std::string preview;
    } cases[] = {
        {"\nsecond line", ""},
        {"first\r\nsecond", "first"},
        {"a\vb", "a"},
        {"a\fb", "a"},
        {"a\u0085b", "a"},
        {"a\u2028b", "a"},
        {"a\u2029b", "a"},
        {"no break", "no break"},
        {std::string(100, 'x'), std::string(80, 'x')},
        {eightyFamilies + family + "tail", eightyFamilies},
        {"é\u2027x", "é\u2027x"},  // a neighbour of the separators is no line break
    };
    for (const auto& [text, preview] : cases)
        EXPECT_EQ(entryAt(0, text).preview(), preview) << text;
}

TEST(HistoryEntry, RelativeTimeBrackets)
{
    clipmara::testing::ScopedLanguage language("english");
    const struct {
        double elapsed;
        const char* text;
    } cases[] = {
        {-5, "just now"}, {0, "just now"}, {59.9, "just now"}, {60, "1m ago"}, {119, "1m ago"}, {3599, "59m ago"},
        {3600, "1h ago"}, {7199, "1h ago"}, {86399, "23h ago"}, {86400, "1d ago"}, {6 * 86400, "6d ago"},
        {365 * 86400 + 5, "365d ago"},
    };
    const double now = 700000000.25;
    for (const auto& [elapsed, text] : cases)
        EXPECT_EQ(entryAt(now - elapsed).relativeTime(now), text) << elapsed;
}

TEST(HistoryEntry, RelativeTimeInEachLanguage)
{
    const struct {
        const char* language;
        const char* justNow;
        const char* minutes;
        const char* hours;
        const char* days;
    } cases[] = {
        {"english", "just now", "5m ago", "5h ago", "5d ago"},
        {"chinese", "刚刚", "5 分钟前", "5 小时前", "5 天前"},
        {"japanese", "たった今", "5 分前", "5 時間前", "5 日前"},
        {"french", "à l'instant", "il y a 5 min", "il y a 5 h", "il y a 5 j"},
        {"german", "gerade eben", "vor 5 Min", "vor 5 Std", "vor 5 Tagen"},
    };
    const auto entry = entryAt(0);
    for (const auto& row : cases) {
        clipmara::testing::ScopedLanguage language(row.language);
        EXPECT_EQ(entry.relativeTime(30), row.justNow) << row.language;
        EXPECT_EQ(entry.relativeTime(5 * 60), row.minutes) << row.language;
        EXPECT_EQ(entry.relativeTime(5 * 3600), row.hours) << row.language;
        EXPECT_EQ(entry.relativeTime(5 * 86400), row.days) << row.language;
    }
    {
        clipmara::testing::ScopedLanguage german("german");
        EXPECT_EQ(entry.relativeTime(86400), "vor 1 Tagen");
    }
    // A system language without its own texts reads English.
    clipmara::testing::ScopedLanguage spanish(std::nullopt, {"es-ES"});
    EXPECT_EQ(entry.relativeTime(5 * 60), "5m ago");
}

TEST(HistoryEntry, AbsurdTimesGiveATextInsteadOfStopping)
{
    clipmara::testing::ScopedLanguage language("english");
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(entryAt(-1e300).relativeTime(0), "9223372036854775807d ago");
    EXPECT_EQ(entryAt(1e300).relativeTime(0), "just now");
    EXPECT_EQ(entryAt(0).relativeTime(infinity), "9223372036854775807d ago");
    EXPECT_EQ(entryAt(0).relativeTime(std::numeric_limits<double>::quiet_NaN()), "just now");
    EXPECT_EQ(entryAt(-infinity).relativeTime(-infinity), "just now");  // inf - inf
    EXPECT_EQ(entryAt(-5e23).relativeTime(0), "5787037037037036544d ago");
}

TEST(HistoryEntry, ALargeTextIsSearchedByItsBeginningNotHeldTwice)
{
    // "É" is two bytes and straddles the bound: the cut moves back to its start.
    const std::string text = "A" + std::string(HistoryEntry::searchedSize - 2, 'B') + "\xc3\x89 tail";
    const HistoryEntry entry = entryAt(0, text);
    EXPECT_EQ(entry.text(), text);
    EXPECT_EQ(entry.searchForm(), "a" + std::string(HistoryEntry::searchedSize - 2, 'b'));
    EXPECT_EQ(entryAt(0, "Small Ä").searchForm(), "small \xc3\xa4");
}
