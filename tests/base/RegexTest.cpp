#include "base/Regex.h"

#include <gtest/gtest.h>

using namespace clipmara;

TEST(Regex, FirstMatchGivesGroupRangesAndAbsentGroups)
{
    const Regex regex("(a)(x)?(b)");
    const std::string text = "zzab";
    auto match = regex.firstMatch(text);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->range(), (TextRange{2, 4}));
    EXPECT_EQ(match->text(text, 1), "a");
    EXPECT_FALSE(match->group(2).has_value());  // took no part in the match
    EXPECT_EQ(match->text(text, 3), "b");
    EXPECT_FALSE(match->group(9).has_value());
}

TEST(Regex, RangesAreByteOffsetsIntoUtf8)
{
    const Regex regex("[\\u4e00-\\u9fff]+");
    const std::string text = "ab 中文 cd";
    auto match = regex.firstMatch(text);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->range().of(text), "中文");
}

TEST(Regex, AllMatchesLeftToRightWithoutOverlap)
{
    const Regex regex("aa");
    const std::string text = "aaaaa";
    auto matches = regex.allMatches(text);
    // The scan resumes where the last match ended: 0 to 2, then 2 to 4. The one letter left at 4
    // is too short for a third match.
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].range(), (TextRange{0, 2}));
    EXPECT_EQ(matches[1].range(), (TextRange{2, 4}));
}

TEST(Regex, ReplaceAllExpandsGroupTemplates)
{
    EXPECT_EQ(Regex("(\\w+)@(\\w+)").replaceAll("me@home you@work", "$2:$1"), "home:me work:you");
    EXPECT_EQ(Regex("\\n{3,}").replaceAll("a\n\n\n\nb", "\n\n"), "a\n\nb");
    // The template is a backslash, a dollar and a 1. The backslash makes the dollar literal, so no
    // group is looked up.
    EXPECT_EQ(Regex("x").replaceAll("axb", "\\$1"), "a$1b");
    EXPECT_EQ(Regex("([\\u4e00-\\u9fff])\\s+([\\u4e00-\\u9fff])").replaceAll("中 文", "$1$2"), "中文");
}

TEST(Regex, OptionSets)
{
    EXPECT_FALSE(Regex("abc").matches("ABC"));
    EXPECT_TRUE(Regex("abc", RegexOptions::caseInsensitive).matches("ABC"));
    EXPECT_FALSE(Regex("a.b", RegexOptions::caseInsensitive).matches("a\nb"));
    EXPECT_TRUE(Regex("a.b", RegexOptions::caseInsensitiveDotAll).matches("A\nB"));
}

TEST(Regex, IcuSemantics)
{
    EXPECT_TRUE(Regex("^\\d+$").matches("١٢٣"));  // any Unicode decimal digit
    EXPECT_TRUE(Regex("^a\\sb$").matches("a\u3000b"));  // Unicode white space
    EXPECT_TRUE(Regex("^a\\sb$").matches("a\nb"));  // including line breaks
    EXPECT_TRUE(Regex("^abc$").matches("abc\n"));  // $ before one final line terminator
    EXPECT_FALSE(Regex("^abc$").matches("abc\n\n"));
    auto lazy = Regex("<b>(.*?)</b>").firstMatch("<b>1</b><b>2</b>");
    ASSERT_TRUE(lazy);
    EXPECT_EQ(lazy->range(), (TextRange{0, 8}));
}

TEST(Regex, PatternThatFailsToCompileIsANoOp)
{
    const Regex broken("([a-");
    EXPECT_FALSE(broken.isValid());
    EXPECT_FALSE(broken.firstMatch("anything"));
    EXPECT_TRUE(broken.allMatches("anything").empty());
    EXPECT_FALSE(broken.search("anything"));
    EXPECT_EQ(broken.replaceAll("anything", "x"), "anything");
}

TEST(Regex, IllFormedUtf8IsReadAsReplacementCharacters)
{
    const std::string text = std::string("a\xFF\xFE", 3) + "b";
    auto match = Regex("b").firstMatch(text);
    ASSERT_TRUE(match);
    // Offsets count the bytes of the original text: "a", then two bad bytes, so "b" is at 3.
    // Counting the three-byte encoding of each replacement character would give 7.
    EXPECT_EQ(match->range(), (TextRange{3, 4}));
    EXPECT_EQ(Regex("\\uFFFD+").replaceAll(text, "?"), "a?b");
    // The explicit length keeps the NUL inside the string; without it the text would end after
    // "a".
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(Regex("b").search(withNul), (TextRange{2, 3}));
}

TEST(Regex, MatcherIsReusedSafelyAcrossTexts)
{
    const Regex regex("(\\d+)");
    for (int i = 0; i < 3; ++i) {
        // The text changes length ("n=0", then "n=1000") and is destroyed after each round, so
        // anything the matcher kept from an earlier text would show up here.
        std::string text = "n=" + std::to_string(i * 1000);
        auto match = regex.firstMatch(text);
        ASSERT_TRUE(match);
        EXPECT_EQ(match->text(text, 1), std::to_string(i * 1000));
    }
}
