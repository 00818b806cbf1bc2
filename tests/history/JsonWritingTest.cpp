#include "history/JsonWriting.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace clipmara;

TEST(JsonWriting, StringsAreEscapedAndIllFormedUtf8Replaced)
{
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"plain", R"("plain")"},
        {"quote \" backslash \\ slash /", R"("quote \" backslash \\ slash /")"},
        {"\b\f\n\r\t\x01\x1f\x7f", "\"\\b\\f\\n\\r\\t\\u0001\\u001f\x7f\""},
        {std::string("nul\0in", 6), R"("nul\u0000in")"},
        {"é中😀", "\"é中😀\""},
        {"\u2028", "\"\u2028\""},
        {"a\xC3(", "\"a\uFFFD(\""},  // lead without continuation
        {"\xC0\xAF", "\"\uFFFD\uFFFD\""},  // overlong
        {"\xED\xA0\x80", "\"\uFFFD\uFFFD\uFFFD\""},  // an encoded surrogate
        {"\xF4\x90\x80\x80", "\"\uFFFD\uFFFD\uFFFD\uFFFD\""},  // beyond U+10FFFF
        {"\xE2\x82", "\"\uFFFD\""},  // truncated: one maximal prefix
        {"\xF0\x9F\x98", "\"\uFFFD\""},
        {"\xFF\xFE", "\"\uFFFD\uFFFD\""},
    };
    for (const auto& [text, json] : cases) {
        std::string out;
        JsonWriting::appendString(out, text);
        EXPECT_EQ(out, json) << text;
        EXPECT_TRUE(nlohmann::json::accept(out)) << out;
    }
}

TEST(JsonWriting, NumbersAreShortestWithAFraction)
{
    const struct {
        double value;
        const char* json;
    } cases[] = {
        {2, "2.0"},
        {1.5, "1.5"},
        {-0.0, "-0.0"},
        {0.1, "0.1"},
        {726842137.123456789, "726842137.1234568"},
        {1e300, "1e+300"},
        {-1e-300, "-1e-300"},
        {5e-324, "5e-324"},
        {1e21, "1e+21"},
    };
    for (const auto& [value, json] : cases) {
        std::string out;
        JsonWriting::appendNumber(out, value);
        EXPECT_EQ(out, json) << value;
        EXPECT_EQ(nlohmann::json::parse(out).get<double>(), value) << out;
    }
}
