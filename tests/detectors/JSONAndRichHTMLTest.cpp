#include "Describe.h"
#include "detectors/JSONDetector.h"
#include "detectors/RichHTMLDetector.h"

#include <gtest/gtest.h>

using namespace clipmara;
using clipmara::testing::describe;
using clipmara::testing::expectDetections;

TEST(JSONDetector, AcceptsTrimmedObjectAndArrayDocuments)
{
    expectDetections(JSONDetector("json", 6),
        {
            {"  {\"a\": [1, 2]}\n", "json {\"a\": [1, 2]}"},
            {"{}", "json {}"},
            {"[]", "json []"},
            {"\u3000[1,{\"b\":null}]\u2028", "json [1,{\"b\":null}]"},
            {"[\"\u00E9\"]", "json [\"\u00E9\"]"},
            {"{", "-"},
            {"[", "-"},
            {"[1, 2,]", "-"},
            {"{'a': 1}", "-"},
            {"[1,2}", "-"},
            {"[NaN]", "-"},
            {"[1] // note", "-"},
            {"[/* c */ 1]", "-"},
            {"42", "-"},
            {"true", "-"},
            {"\"text\"", "-"},
            {"[\"\xFF\"]", "-"},  // ill-formed UTF-8
            {std::string("[\"a\0b\"]", 7), "-"},
            {"", "-"},
        });
}

TEST(JSONDetector, CountsTheLimitInUserPerceivedCharacters)
{
    const JSONDetector detector("json", 6);
    std::string elements;
    for (int i = 0; i < 4998; ++i)
        elements += "1,";
    // One bracket, 4998 pairs of "1," and "11]" make 1 + 9996 + 3 = 10000.
    const std::string atLimit = "[" + elements + "11]";  // 10000 characters
    const std::string overLimit = "[" + elements + "111]";
    EXPECT_EQ(describe(detector.detect(atLimit, std::nullopt)).substr(0, 6), "json [");
    EXPECT_EQ(describe(detector.detect(overLimit, std::nullopt)), "-");
    // An emoji with a skin tone is one character of eight bytes: 2000 of them are 2000 characters.
    std::string emoji = "[\"";
    for (int i = 0; i < 2000; ++i)
        emoji += "\U0001F44D\U0001F3FD";
    emoji += "\"]";
    // The text has 16004 bytes but 2004 characters, so a limit counted in bytes would refuse it.
    EXPECT_GT(emoji.size(), 10000u);
    EXPECT_EQ(describe(detector.detect(emoji, std::nullopt)).substr(0, 6), "json [");
}

TEST(JSONDetector, DeepNestingIsAnAnswerNotACrash)
{
    const JSONDetector detector("json", 6);
    EXPECT_EQ(describe(detector.detect(std::string(5000, '[') + std::string(5000, ']'), std::nullopt)).substr(0, 6),
        "json [");
    EXPECT_EQ(describe(detector.detect(std::string(5000, '[') + std::string(4999, ']') + "}", std::nullopt)), "-");
}

TEST(RichHTMLDetector, NeedsNonEmptyHTMLBytes)
{
    const RichHTMLDetector detector("richHTML", 13);
    EXPECT_TRUE(detector.requiresHTMLData());
    EXPECT_EQ(describe(detector.detect("Hello", std::string_view("<b>Hello</b>"))), "richHTML Hello | <b>Hello</b>");
    EXPECT_EQ(describe(detector.detect("", std::string_view("<p></p>"))), "richHTML  | <p></p>");
    // The explicit length keeps the NUL byte, showing that the HTML is carried as raw bytes.
    const std::string binary("\xFF\x00<b>", 5);
    EXPECT_EQ(detector.detect("x", std::string_view(binary))->as<DetectedContent::RichHTML>()->htmlData, binary);
    EXPECT_EQ(describe(detector.detect("Hello", std::string_view())), "-");
    EXPECT_EQ(describe(detector.detect("Hello", std::nullopt)), "-");
}
