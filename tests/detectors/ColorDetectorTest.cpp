#include "Describe.h"
#include "detectors/ColorDetector.h"
#include "base/Regex.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <random>

using namespace clipmara;
using clipmara::testing::describe;
using clipmara::testing::expectDetections;

TEST(ColorDetector, ReadsHexAndRgbFunctions)
{
    expectDetections(ColorDetector("color", 0),
        {
            {"#fff", "color #FFF 1.0,1.0,1.0,1.0"},
            {"#ff8800", "color #FF8800 1.0,0.5333333333333333,0.0,1.0"},
            {"#ff880080", "color #FF880080 1.0,0.5333333333333333,0.0,0.5019607843137255"},
            {"#000000ff", "color #000000FF 0.0,0.0,0.0,1.0"},
            {"rgb(255, 136, 0)", "color #FF8800 1.0,0.5333333333333333,0.0,1.0"},
            {"rgb (255,136,0)", "color #FF8800 1.0,0.5333333333333333,0.0,1.0"},
            {"rgba(255, 136, 0, 0.5)", "color #FF880080 1.0,0.5333333333333333,0.0,0.5"},
            {"rgba(255, 0, 0, 0.5)", "color #FF000080 1.0,0.0,0.0,0.5"},
            {"rgba(0,0,0,.25)", "color #00000040 0.0,0.0,0.0,0.25"},
            {"rgba(0, 0, 0, 0)", "color #00000000 0.0,0.0,0.0,0.0"},
            {"rgba(1, 2, 3, 1)",
                "color #010203 0.00392156862745098,0.00784313725490196,0.011764705882352941,1.0"},  // opaque: as before
            {"rgba(1, 2, 3, 1.0)", "color #010203 0.00392156862745098,0.00784313725490196,0.011764705882352941,1.0"},
            {"rgba(1, 2, 3, 5)", "color #010203 0.00392156862745098,0.00784313725490196,0.011764705882352941,1.0"},
            {"rgba(1, 2, 3, 1.2.3)",
                "color #010203 0.00392156862745098,0.00784313725490196,0.011764705882352941,1.0"},  // no number
            {"rgb(1, 2, 3, 0.5)", "color #01020380 0.00392156862745098,0.00784313725490196,0.011764705882352941,0.5"},
            {"rgb(1,2,3)\n", "color #010203 0.00392156862745098,0.00784313725490196,0.011764705882352941,1.0"},
            {"rgb(007,8,9)", "color #070809 0.027450980392156862,0.03137254901960784,0.03529411764705882,1.0"},
            {"rgb( 1 , 2 , 3 ,  )", "-"},
            {"rgb(1,2,3,)", "-"},
            {"#fff\n", "-"},  // the pattern allows the line break, the hex reading does not
            {"#ff88", "-"},
            {"ff8800", "-"},
            {"#ggg", "-"},
            {" #fff", "-"},
            {"RGB(1,2,3)", "-"},
            {"rgb(256,0,0)", "-"},
            {"rgb(1,2)", "-"},
            {"rgb(1,2,3) x", "-"},
            {"rgb(\u0661,2,3)", "-"},  // \d takes Arabic-Indic digits, the integer reading does not
            {"", "-"},
        });
}

TEST(ColorDetector, ReadsCssColor4FunctionsAndOneDeclaration)
{
    const std::string dodgerBlue = "0.11764705882352941,0.5647058823529412,1.0";
    expectDetections(ColorDetector("color", 0),
        {
            {"rgb(30 144 255)", "color #1E90FF " + dodgerBlue + ",1.0"},
            {"rgba(30 144 255 / 0.5)", "color #1E90FF80 " + dodgerBlue + ",0.5"},
            {"rgb(30 144 255 / 50%)", "color #1E90FF80 " + dodgerBlue + ",0.5"},
            {"rgb(  30   144 255  )", "color #1E90FF " + dodgerBlue + ",1.0"},
            {"rgb(100% 50% 0%)", "color #FF8000 1.0,0.5019607843137255,0.0,1.0"},
            {"hsl(210 100% 56%)", "color #1F8FFF 0.12156862745098039,0.5607843137254902,1.0,1.0"},
            {"hsl(210, 100%, 56%)", "color #1F8FFF 0.12156862745098039,0.5607843137254902,1.0,1.0"},
            {"hsla(210, 100%, 56%, 0.25)", "color #1F8FFF40 0.12156862745098039,0.5607843137254902,1.0,0.25"},
            {"hsl(210deg 100% 56% / 25%)", "color #1F8FFF40 0.12156862745098039,0.5607843137254902,1.0,0.25"},
            {"hsl(0.5turn 100% 50%)", "color #00FFFF 0.0,1.0,1.0,1.0"},
            {"hsl(-120 100% 50%)", "color #0000FF 0.0,0.0,1.0,1.0"},
            {"hsl(0 0% 100%)", "color #FFFFFF 1.0,1.0,1.0,1.0"},
            {"color: #1e90ff;", "color #1E90FF " + dodgerBlue + ",1.0"},
            {"background: rgb(30, 144, 255);", "color #1E90FF " + dodgerBlue + ",1.0"},
            {"  border-color:hsl(210 100% 56%) !important ;",
                "color #1F8FFF 0.12156862745098039,0.5607843137254902,1.0,1.0"},
            {"--accent: #fff", "color #FFF 1.0,1.0,1.0,1.0"},
            {"COLOR: #fff;", "color #FFF 1.0,1.0,1.0,1.0"},
            // not one colour
            {"rgb(30 144)", "-"},
            {"rgb(30 144 255 0.5)", "-"},
            {"rgb(30 144 256)", "-"},
            {"rgb(30, 144 255)", "-"},
            {"rgb(30 144 255 / 0.5 / 1)", "-"},
            {"rgb(30px 144 255)", "-"},
            {"hsl(210, 100, 56)", "-"},  // the comma syntax wants percentages
            {"hsl(210 120% 56%)", "-"},
            {"hsl(210 100% 56%", "-"},
            {"HSL(210 100% 56%)", "-"},
            {"color: #1e90ff; background: #fff;", "-"},
            {"border: 1px solid #1e90ff;", "-"},
            {"Note: #123", "-"},  // a ticket number, not a colour
            {"fix: #123", "-"},
            {"color:", "-"},
            {"color: ;", "-"},
        });
}

TEST(ColorDetector, KeepsTheAlphaAsWrittenWhenBelowOne)
{
    const std::pair<const char*, const char*> cases[] = {
        {"rgba(255, 0, 0, 0.5)", "0.5"}, {"rgba(255,0,0, .50 )", ".50"}, {"rgba(255, 0, 0, 1)", ""}, {"#FF000080", ""},
        {"rgb(255 0 0 / .5)", ".5"}, {"rgb(255 0 0 / 50%)", ""},  // a percentage is written as a fraction when copied
    };
    for (const auto& [text, alpha] : cases) {
        const auto content = ColorDetector("color", 0).detect(text, std::nullopt);
        ASSERT_TRUE(content) << text;
        EXPECT_EQ(content->as<DetectedContent::Color>()->alpha, alpha) << text;
    }
}

TEST(ColorDetector, LongSpaceRunsInsideTheFunctionStayCheap)
{
    const ColorDetector detector("color", 0);
    // Without possessive repeats this text took minutes; ICU's backtracking stack ends runs of
    // some 150000 spaces with "no match", which is the answer here anyway.
    EXPECT_EQ(describe(detector.detect("rgb(1,2,3" + std::string(1 << 20, ' ') + "x", std::nullopt)), "-");
    const std::string spaces(50000, ' ');
    EXPECT_EQ(describe(detector.detect("rgb(1,2,3" + spaces + ")", std::nullopt)),
        "color #010203 0.00392156862745098,0.00784313725490196,0.011764705882352941,1.0");
    EXPECT_EQ(describe(detector.detect("rgba(1,2,3," + spaces + "0.5" + spaces + ")", std::nullopt)),
        "color #01020380 0.00392156862745098,0.00784313725490196,0.011764705882352941,0.5");
}

TEST(ColorDetector, LinearFunctionPatternAgreesWithTheWrittenOne)
{
    const Regex written(
        "^rgba?\\s*\\(\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})\\s*(?:,\\s*([\\d.]+))?\\s*\\)$");
    const ColorDetector detector("color", 0);
    // Each slot takes one of its fitting forms or, now and then, the misfit after them.
    const std::vector<std::pair<std::vector<std::string>, std::string>> slots = {
        {{"rgb", "rgba"}, "rgbaa"},
        {{"", " ", "\t"}, "x"},
        {{"("}, "(("},
        {{"", "  "}, ","},
        {{"1", "255", "007"}, "1000"},
        {{"", " "}, "."},
        {{","}, ";"},
        {{"2", " 136"}, "256"},
        {{",", " ,"}, ""},
        {{"0", "99"}, "\u0661"},
        {{"", ",0.5", ", 1", " , .", ",  "}, ",x"},
        {{"", " ", "\u3000"}, "  x"},
        {{")"}, "))"},
        {{"", "\n"}, "\n\n"},
    };
    std::mt19937 random(5);
    int matched = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (const auto& [fitting, misfit] : slots)
            text += random() % 20 == 0 ? misfit : fitting[random() % fitting.size()];
        std::string expected = "-";
        if (const auto match = written.firstMatch(text)) {
            int channels[3] = {};
            bool readable = true;
            for (std::size_t i = 0; i < 3; ++i) {
                const auto digits = *match->text(text, i + 1);
                readable = readable &&
                    std::from_chars(digits.data(), digits.data() + digits.size(), channels[i]).ptr ==
                        digits.data() + digits.size();
            }
            if (readable && channels[0] <= 255 && channels[1] <= 255 && channels[2] <= 255) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "#%02X%02X%02X", channels[0], channels[1], channels[2]);
                expected = hex;
                if (match->text(text, 4) == "0.5")  // the one fitting alpha below 1
                    expected += "80";
            }
        }
        matched += expected != "-";
        const auto content = detector.detect(text, std::nullopt);
        ASSERT_EQ(content ? content->as<DetectedContent::Color>()->hex : "-", expected) << "text: \"" << text << "\"";
    }
    EXPECT_GT(matched, 3000);
}
