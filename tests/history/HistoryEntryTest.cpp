#include "history/HistoryEntry.h"

#include <gtest/gtest.h>

using namespace clipmara;

namespace {

HistoryEntry entryAt(double timestamp, std::string text = "text")
{
    return HistoryEntry(
        HistoryRecord{Uuid::random(), std::move(text), timestamp, "cuewise", std::nullopt, std::nullopt, false});
}

}  // namespace

TEST(HistoryEntry, NewEntriesGetFreshIdsAndTheGivenTime)
{
    const auto first = HistoryEntry::make("same", "plainText", std::nullopt, std::nullopt, false, 1234.5);
    const auto second = HistoryEntry::make("same", "plainText", std::nullopt, std::nullopt, false, 1234.5);
    EXPECT_NE(first.id(), second.id());
    // Index 14 comes after 8 digits, a dash, 4 digits and a dash. A UUID keeps its version there,
    // and 4 means random.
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
        {"\nsecond line", ""}, {"first\r\nsecond", "first"}, {"a\vb", "a"}, {"a\fb", "a"}, {"a\u0085b", "a"},
        {"a\u2028b", "a"}, {"a\u2029b", "a"}, {"no break", "no break"}, {std::string(100, 'x'), std::string(80, 'x')},
        {eightyFamilies + family + "tail", eightyFamilies},
        {"é\u2027x", "é\u2027x"},  // a neighbour of the separators is no line break
    };
    for (const auto& [text, preview] : cases)
        EXPECT_EQ(entryAt(0, text).preview(), preview) << text;
}

TEST(HistoryEntry, ALargeTextIsSearchedByItsBeginningNotHeldTwice)
{
    // "É" is two bytes and straddles the bound: the cut moves back to its start.
    const std::string text = "A" + std::string(HistoryEntry::searchedSize - 2, 'B') + "\xc3\x89 tail";
    const HistoryEntry entry = entryAt(0, text);
    EXPECT_EQ(entry.text(), text);
    // The result is searchedSize - 1 bytes long, because the letter on the bound is left out
    // whole.
    EXPECT_EQ(entry.searchForm(), "a" + std::string(HistoryEntry::searchedSize - 2, 'b'));
    EXPECT_EQ(entryAt(0, "Small Ä").searchForm(), "small \xc3\xa4");
}
