#include "base/Graphemes.h"

#include <gtest/gtest.h>

using namespace clipmara;

TEST(Graphemes, CountsUserPerceivedCharacters)
{
    struct Case {
        const char* text;
        std::size_t count;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"中文字", 3},
        {"e\u0301", 1},  // e + combining acute
        {"👍🏽", 1},  // emoji with skin tone
        {"👨‍👩‍👧", 1},  // family: a ZWJ sequence
        {"🇫🇷🇩🇪", 2},  // two flags
        {"a\r\nb", 3},  // CR LF is one character
        {"ab\r\n\r\n", 4},
        {"abce\u0301", 4},  // plain ASCII, then a mark on its last letter
        {"ab\u200D", 2},  // a joiner attaches to the letter before it
        {"https://example.org/a?b=c", 25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Graphemes::count(c.text), c.count) << c.text;
}

TEST(Graphemes, PrefixNeverSplitsACharacter)
{
    EXPECT_EQ(Graphemes::prefix("👨‍👩‍👧xyz", 1), "👨‍👩‍👧");
    EXPECT_EQ(Graphemes::prefix("e\u0301e\u0301", 1), "e\u0301");
    EXPECT_EQ(Graphemes::prefix("short", 80), "short");
    EXPECT_EQ(Graphemes::prefix("abc", 0), "");
    // Where plain ASCII meets a mark, the letter keeps its mark.
    EXPECT_EQ(Graphemes::prefix("abce\u0301f", 3), "abc");
    EXPECT_EQ(Graphemes::prefix("abce\u0301f", 4), "abce\u0301");
    EXPECT_EQ(Graphemes::prefix("a\r\nb", 2), "a\r\n");
}

TEST(Graphemes, CountStopsAtTheLimit)
{
    const std::string big(1'000'000, 'x');
    EXPECT_EQ(Graphemes::count(big, 10001), 10001u);
}

TEST(Graphemes, IllFormedUtf8HasADefinedCount)
{
    const std::string text("a\xC3\xFF\x80z", 5);
    EXPECT_GE(Graphemes::count(text), 3u);
    EXPECT_EQ(Graphemes::prefix(text, 100), text);
}
