#include "base/Utf8.h"

#include <gtest/gtest.h>

using namespace clipmara;

TEST(Utf8, TrimsSpacesAndTabsButKeepsLineBreaks)
{
    struct Case {
        std::string text;
        std::string trimmed;
    };
    const Case cases[] = {
        {"", ""}, {" \t\u3000 ", ""}, {"\u00A0 a b \t", "a b"}, {" 1+2\n", "1+2\n"},  // a line break is no space
        {"\n x \n", "\n x \n"}, {"\u2003x\u202F", "x"},  // em space, narrow no-break space
        {std::string("\xFF x \xFF"), std::string("\xFF x \xFF")},  // ill-formed bytes are no space
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8::trim(c.text, Utf8::isWhiteSpace), c.trimmed) << c.text;
}

TEST(Utf8, TrimsEveryKindOfWhiteSpaceAndLineBreak)
{
    struct Case {
        std::string text;
        std::string trimmed;
    };
    const Case cases[] = {
        {"\r\n\t {\"a\":1}\u2028\u0085\v\f ", "{\"a\":1}"}, {"\u3000中文\u2029", "中文"},
        {"x\u200By", "x\u200By"},  // zero-width space is not white space
        {"\u200Bx", "\u200Bx"},
        {std::string(" \xE4\xB8 "), std::string("\xE4\xB8")},  // a cut-off sequence stops the trim
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8::trim(c.text, Utf8::isPatternSpace), c.trimmed) << c.text;
}
