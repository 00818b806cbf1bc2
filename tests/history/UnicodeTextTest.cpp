#include "history/UnicodeText.h"

#include <gtest/gtest.h>

using namespace clipmara;

TEST(UnicodeText, TrimsSeparatorsAndLineBreaksOnly)
{
    const struct {
        std::string text;
        std::string trimmed;
    } cases[] = {
        {"  word \n", "word"},
        {"\t\r\n\v\f\u0085\u00A0\u2028\u2029\u3000 word\u2003", "word"},
        {" two words ", "two words"},
        {"\u200Bword\u200B", "\u200Bword\u200B"},  // zero-width space is a format character, not a separator
        {" \n ", ""},
        {"", ""},
        {" \xFF ", "\xFF"},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(UnicodeText::trimmed(text), trimmed) << text;
}

TEST(UnicodeText, SearchFormIsFullLowerCaseComposed)
{
    const struct {
        std::string text;
        std::string form;
    } cases[] = {
        {"HeLLo World", "hello world"},
        {"STRASSE straße", "strasse straße"},  // lower-casing keeps ß
        {"İstanbul", "i\u0307stanbul"},  // root locale: dotted capital I becomes i + combining dot
        {"ΣΟΦΟΣ", "σοφος"},  // final sigma
        {"E\u0301COLE", "école"},  // composed after lower-casing
        {"Ａ", "ａ"},
    };
    for (const auto& [text, form] : cases)
        EXPECT_EQ(UnicodeText::searchForm(text), form) << text;
}

TEST(UnicodeText, CanonicallyEquivalentStringsAreEqual)
{
    EXPECT_TRUE(UnicodeText::canonicallyEqual("Caf\u00E9", "Cafe\u0301"));
    EXPECT_TRUE(UnicodeText::canonicallyEqual("URL", "URL"));
    EXPECT_FALSE(UnicodeText::canonicallyEqual("URL", "url"));
    EXPECT_FALSE(UnicodeText::canonicallyEqual("Caf\u00E9", "Cafe"));
    // Composed, é is U+00E9 and sorts after z; decomposed it would sort before.
    EXPECT_TRUE(UnicodeText::canonicallyLess("Cafz", "Cafe\u0301"));
    EXPECT_FALSE(UnicodeText::canonicallyLess("Cafe\u0301", "Cafz"));
}
