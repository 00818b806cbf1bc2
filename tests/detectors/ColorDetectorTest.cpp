#include "Describe.h"
#include "detectors/ColorDetector.h"

#include <gtest/gtest.h>

using namespace clipmara;
using clipmara::testing::describe;

TEST(ColorDetector, ReadsHexAndRgbFunctions)
{
    const ColorDetector detector("color", 0);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"#fff", "color #FFF 1.0,1.0,1.0,1.0"},
        {"#ff8800", "color #FF8800 1.0,0.5333333333333333,0.0,1.0"},
        {"#ff880080", "color #FF880080 1.0,0.5333333333333333,0.0,0.5019607843137255"},
        {"#000000ff", "color #000000FF 0.0,0.0,0.0,1.0"},
        {"rgb(255, 136, 0)", "color #FF8800 1.0,0.5333333333333333,0.0,1.0"},
        {"rgb (255,136,0)", "color #FF8800 1.0,0.5333333333333333,0.0,1.0"},
        {"rgba(255, 136, 0, 0.5)", "color #FF8800 1.0,0.5333333333333333,0.0,1.0"},  // alpha is not used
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
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(describe(detector.detect(text, std::nullopt)), expected) << "text: \"" << text << "\"";
}

TEST(ColorDetector, LongSpaceRunsInsideTheFunctionStayCheap)
{
    const ColorDetector detector("color", 0);
    // Without possessive repeats this text took minutes; ICU's backtracking stack ends runs of
    // some 150000 spaces with "no match", which is the answer here anyway.
    EXPECT_EQ(describe(detector.detect("rgb(1,2,3" + std::string(1 << 20, ' ') + "x", std::nullopt)), "-");
    const std::string spaces(50000, ' ');
    EXPECT_EQ(describe(detector.detect("rgb(1,2,3" + spaces + ")", std::nullopt)), "color #010203 0.00392156862745098,0.00784313725490196,0.011764705882352941,1.0");
    EXPECT_EQ(describe(detector.detect("rgba(1,2,3," + spaces + "0.5" + spaces + ")", std::nullopt)), "color #010203 0.00392156862745098,0.00784313725490196,0.011764705882352941,1.0");
}
