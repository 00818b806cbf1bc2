#include "Describe.h"
#include "detectors/MathDetector.h"
#include "detectors/MathEvaluator.h"

#include <gtest/gtest.h>

using namespace clipmara;
using clipmara::testing::describe;
using clipmara::testing::expectDetections;

TEST(MathDetector, EvaluatesAdmittedExpressions)
{
    expectDetections(MathDetector("math", 9),
        {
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
            {"2024/1/5", "-"},  // a slashed date is never divided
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

// Phone numbers, ISBNs and order numbers are digit groups joined by minus signs: no sums.
TEST(MathDetector, LeavesWrittenNumbersAlone)
{
    expectDetections(MathDetector("math", 9),
        {
            {"+1-415-555-2671", "-"},
            {"+1 415-555-2671", "-"},
            {"415-555-2671", "-"},
            {"(415) 555-2671", "-"},
            {"+1 (415) 555-2671", "-"},
            {"1-800-555-0199", "-"},
            {"+44 20 7946 0958", "-"},
            {"+44 (0)20 7946-0958", "-"},
            {"+49 30 1234-5678", "-"},
            {"+49 30 1234-5678", "-"},  // no-break spaces, as web pages join groups
            {"030 1234-5678", "-"},
            {"+33 1-23-45-67-89", "-"},
            {"03-1234-5678", "-"},  // Japan
            {"010-12345678", "-"},  // China, a landline with its area code
            {"0755-8888-6666", "-"},
            {"8 (495) 123-45-67", "-"},
            {"02-312-3456", "-"},  // Korea
            {"123-456-789", "-"},
            {"123-45-6789", "-"},
            {"978-3-16-148410-0", "-"},  // ISBN-13
            {"0-306-40615-2", "-"},  // ISBN-10
            {"4711-0815", "-"},  // a part number
            {"2024-000123", "-"},  // an order number
            {"1234 - 5678 - 90", "-"},
            {"+12", "-"},
            {"415-555-2671\n", "-"},  // a line copied with its line break
            {"+1-415-555-2671\r\n", "-"},
            // sums
            {"100-20", "math 80"},
            {"10-5-2", "math 3"},
            {"100 - 20 - 3", "math 77"},
            {"5000-1200", "math 3800"},
            {"1 - 2 - 3 - 4", "math -8"},
            {"19.99 - 5.50", "math 14.49"},
            {"1234.56 - 789.01 - 0.5", "math 445.05"},
            {"0.5-0.25", "math 0.25"},
            {"-415-555", "math -970"},
            {"(17 - 5) \u00F7 4", "math 3"},
            {"1,200 * 3.5 + 80", "math 4280"},
            {"2^10", "math 1024"},
            {"(100) - 20", "-"},  // a bracketed group reads as an area code
            {"(100 - 20)", "math 80"},
            {"415 + 555 - 2671", "math -1701"},
            {"007 * 2", "math 14"},
        });
}

// A comma groups thousands only before exactly three digits of a whole part; otherwise it may be a
// decimal comma, and the sum is not read at all rather than read wrong.
TEST(MathDetector, ReadsCommasOnlyAsThousandsGrouping)
{
    expectDetections(MathDetector("math", 9),
        {
            {"1,200 + 1", "math 1201"},
            {"12,345,678 - 8", "math 12345670"},
            {"1,234.5 * 2", "math 2469"},
            {"1,5 + 2,5", "-"},
            {"3,14 * 2", "-"},
            {"1,2345 + 1", "-"},
            {"12,345,67 + 1", "-"},
            {"1.234,567 + 1", "-"},  // after a decimal point
            {"1, 5 + 2", "-"},
            {",500 + 1", "-"},
            {"1,+2", "-"},
            {"1 + 2,", "-"},
        });
}

// A date divided or subtracted answers nothing, whichever order of day and month it is written in
// and whether or not that day exists; short chains of divisions stay sums.
TEST(MathDetector, NeverComputesADate)
{
    expectDetections(MathDetector("math", 9),
        {
            {"03/04/2026", "-"},
            {"3/4/26", "-"},
            {"13/25/2026", "-"},
            {"2026/04/03", "-"},
            {"03-04-2026", "-"},
            {"02.01.2027", "-"},
            {"1/2/3", "math 0.166666666666667"},
            {"10-5-2", "math 3"},
            {"100/4/5", "math 5"},
            {"12/4/2", "math 1.5"},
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
    EXPECT_EQ(describe(detector.detect(std::string(29, '(') + "1" + std::string(29, ')'), std::nullopt)),
        "-");  // no operator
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
