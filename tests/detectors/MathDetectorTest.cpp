#include "Describe.h"
#include "detectors/MathDetector.h"
#include "detectors/MathEvaluator.h"

#include <gtest/gtest.h>

using namespace clipmara;
using clipmara::testing::describe;
using clipmara::testing::expectDetections;

TEST(MathDetector, EvaluatesAdmittedExpressions)
{
    expectDetections(MathDetector("math", 9), {
        {"2+3*4", "math 14"},
        {"(2+3)*4", "math 20"},
        {"2^10", "math 1024"},
        {"2**3", "math 8"},
        {"2^-1", "math 0.5"},
        {"-2^2", "math 4"},  // the sign binds tighter than the power
        {"1,000 + 2,500", "math 3500"},
        {"1,200 * 3.5 + 80", "math 4280"},
        {"7 % 3", "math 1"},
        {"-7%3", "math -1"},
        {"7.5%2", "math 1.5"},
        {"10 / 4", "math 2.5"},
        {"5--3", "math 8"},
        {"-50", "math -50"},
        {"2024-01-05", "-"},  // dates are left to the date detector
        {"2024/01/05", "-"},
        {"2024/1/5", "math 404.8"},  // not a date as the date detector reads it
        {"40.7128, -74.0060", "-"},  // so are coordinate pairs
        {"39.9042 -116.4074", "-"},
        {"+39.90 +116.40", "-"},
        {"39.90 - 116.40", "math -76.5"},  // the sign stands apart
        {"39.9 -116.4", "math -76.5"},  // one fraction digit
        {"99.99 -116.40", "math -16.41"},  // no pair in range
        {"1.25, -2.50", "-"},
        {"123\u00D7456", "math 56088"},
        {"(17 - 5) \u00F7 4", "math 3"},
        {"100+200\n", "math 300"},
        {"0^0", "math 1"},
        {"12x34+56", "math 464"},
        {"5.+.5", "math 5.5"},
        {"1/3+0", "math 0.333333333333333"},
        {"2*(3+(4*(5+6)))", "math 94"},
        {"1/0", "-"},
        {"5%0", "-"},
        {"1/(2-2)", "-"},
        {"2^3^2", "-"},
        {"2(3)", "-"},
        {"5---3", "-"},
        {"1e5+1", "-"},
        {"(1+2", "-"},
        {"1+2)", "-"},
        {"3.14", "-"},
        {"1,000", "-"},
        {"42", "-"},
        {"3\u00D74", "-"},  // one character in three is not plain arithmetic
        {"100 \u2212 30", "-"},
        {"\uFF081+2\uFF09*3", "-"},
        {"1+2\n", "-"},
        {"10^400", "-"},
        {"12:30", "-"},
        {"12:30+1", "-"},
        {"1.2.3+1", "-"},
        {"+", "-"},
        {"1+", "-"},
        {"()+1", "-"},
        {"1+" + std::string(57, '0') + "1", "math 2"},  // 60 characters
        {"1+" + std::string(58, '0') + "1", "-"},
        {"", "-"},
    });
}

TEST(MathDetector, KeepsTheTextAsCopied)
{
    const auto content = MathDetector("math", 9).detect("  1 + 1 ", std::nullopt);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->as<DetectedContent::MathExpression>()->expression, "  1 + 1 ");
    EXPECT_EQ(content->as<DetectedContent::MathExpression>()->value, 2);
}

TEST(MathDetector, MalformedOperatorChainsAndNestingGiveNothing)
{
    const MathDetector detector("math", 9);
    EXPECT_EQ(describe(detector.detect(std::string(60, '-'), std::nullopt)), "-");
    EXPECT_EQ(describe(detector.detect("1" + std::string(58, '*') + "1", std::nullopt)), "-");
    EXPECT_EQ(describe(detector.detect(std::string(29, '(') + "1" + std::string(29, ')') + "+", std::nullopt)), "-");
    EXPECT_EQ(describe(detector.detect(std::string(29, '(') + "1" + std::string(29, ')'), std::nullopt)), "-");  // no operator
    EXPECT_EQ(describe(detector.detect(std::string(28, '(') + "-1" + std::string(28, ')'), std::nullopt)), "math -1");
    EXPECT_EQ(describe(detector.detect("1+\xFF\xFE", std::nullopt)), "-");
}

// The evaluator bounds its own recursion, whatever length its caller lets through.
TEST(MathEvaluator, BoundsTheNestingDepth)
{
    const auto nested = [](std::size_t depth) { return std::string(depth, '(') + "1+1" + std::string(depth, ')'); };
    EXPECT_EQ(MathEvaluator::evaluate(nested(100)), 2.0);
    EXPECT_EQ(MathEvaluator::evaluate(nested(101)), std::nullopt);
    EXPECT_EQ(MathEvaluator::evaluate(nested(200000)), std::nullopt);
    EXPECT_EQ(MathEvaluator::evaluate(std::string(200000, '(')), std::nullopt);
}
