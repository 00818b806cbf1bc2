#include "text/TextProcessor.h"

#include <gtest/gtest.h>

#include <string>

using namespace clipmara;

namespace {

struct Case {
    std::string input;
    std::string expected;
};

class HtmlEntities : public ::testing::TestWithParam<Case> { };

TEST_P(HtmlEntities, Decode)
{
    EXPECT_EQ(TextProcessor::decodeHTMLEntities(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(References, HtmlEntities,
    ::testing::Values(Case{"&lt;b&gt; &amp; &#x4E2D;&#25991; &copy;", "<b> & 中文 &copy;"},
        Case{"&quot;&apos;&#39;&nbsp;&#160;", "\"''  "},
        Case{"&amp;lt; &amp;#60;", "&lt; &#60;"},  // what a reference gives is not read again
        Case{"&#65;&#x41;&#x6a;&#X41;&#00065;", "AAj&#X41;A"},
        Case{"&#00160;", "\u00A0"},  // only the exact form "&#160;" is a plain space
        Case{"&#0;", "&#0;"},  // a NUL would cut the text short
        Case{"&#xFFFFFFFFF;&#4294967296;&#99999999999999999999;", "&#xFFFFFFFFF;&#4294967296;&#99999999999999999999;"},
        Case{"&#x10FFFF;&#x110000;&#xD800;&#55296;", "\U0010FFFF&#x110000;&#xD800;&#55296;"},
        Case{"&amp &lt;&#65 &#x; &#; &Amp; & ;", "&amp <&#65 &#x; &#; &Amp; & ;"}, Case{"&#٦٥; &&amp;&", "&#٦٥; &&&"},
        Case{"", ""}));

}  // namespace
