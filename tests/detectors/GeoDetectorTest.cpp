#include "Describe.h"
#include "detectors/DecimalNumber.h"
#include "detectors/GeoDetector.h"
#include "base/Regex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace clipmara;
using clipmara::testing::describe;
using clipmara::testing::expectDetections;

TEST(GeoDetector, ReadsPairsHemispheresAndDegreesMinutesSeconds)
{
    expectDetections(GeoDetector("geo", 10),
        {
            {"39.9042, 116.4074", "geo 39.9042,116.4074"},
            {"39.9042 116.4074", "geo 39.9042,116.4074"},
            {"116.4074, 39.9042", "geo 39.9042,116.4074"},  // longitude first, told by range
            {"-33.8688, 151.2093", "geo -33.8688,151.2093"},
            {" \t39.9042,116.4074\u3000", "geo 39.9042,116.4074"},
            {"+39.9, 1e2", "geo 39.9,100.0"},
            {"1,000", "-"},  // a number grouped by thousands
            {"45,000", "-"},
            {"10,100", "-"},
            {"1,0000", "-"},  // decimal commas: amounts, not coordinates
            {"1,00", "-"},
            {"-1,000", "-"},
            {"1, 00", "geo 1.0,0.0"},
            {"12 34", "geo 12.0,34.0"},
            {"100, 100", "-"},
            {"1, 2, 3", "-"},
            {"inf, 1", "-"},
            {"nan 1", "-"},
            {"1e-400, 5", "geo 0.0,5.0"},  // underflow reads as zero
            {"1e400, 5", "-"},
            {"0x10, 5", "-"},
            {"39.9N, 116.4E", "geo 39.9,116.4"},
            {"39.9 n 116.4 e", "geo 39.9,116.4"},
            {"39.9\u00B0N 116.4\u00B0E", "geo 39.9,116.4"},
            {"33.9S, 151.2E", "geo -33.9,151.2"},
            {"33.9S 151.2W", "geo -33.9,-151.2"},
            {"Meet at 39.9N, 116.4E today", "geo 39.9,116.4"},
            {"95N, 10E", "-"},
            {"1.2.3N 4E", "-"},  // the numbers do not convert, and no other reading applies
            {"39\u00B054'26\"N, 116\u00B023'29\"E", "geo 39.907222222222224,116.3913888888889"},
            {"33\u00B052'4\"S 151\u00B012'26\"E", "geo -33.867777777777775,151.2072222222222"},
            {"39\u00B054\u203226\u2033N, 116\u00B023\u203229\u2033E", "geo 39.907222222222224,116.3913888888889"},
            {"", "-"},
            {"hello world", "-"},
        });
}

// Prices with a decimal comma are never a place; coordinates written with prime marks are.
TEST(GeoDetector, TellsDecimalCommaAmountsFromPairsAndReadsPrimeMarks)
{
    expectDetections(GeoDetector("geo", 10),
        {
            {"12,99", "-"}, {"1.234,56", "-"}, {"1.234,56 \u20AC", "-"}, {"-12,5", "-"}, {"1234,5", "-"},
            {"48.8566,2.3522", "geo 48.8566,2.3522"}, {"48.8566, 2.3522", "geo 48.8566,2.3522"},
            {"12, 99", "geo 12.0,99.0"},  // a space after the comma: two numbers
            {"48\u00B051\u203224\u2033N 2\u00B021\u203208\u2033E", "geo 48.85666666666667,2.352222222222222"},
            {"48\u00B051\u203224\"N 2\u00B021'08\u2033E", "geo 48.85666666666667,2.352222222222222"},
            {"48\u00B051\u201924\u201DN 2\u00B021\u201908\u201DE", "geo 48.85666666666667,2.352222222222222"},
            {"33\u00B052\u20324\u2033S 151\u00B012\u203226\u2033W", "geo -33.867777777777775,-151.2072222222222"},
            {"48\u00B051\u2033N 2\u00B021\u2033E", "-"},  // seconds marks where the minutes go
        });
}

TEST(DecimalNumber, ConvertsWholeStringsOnly)
{
    EXPECT_EQ(DecimalNumber::parse("39.9042"), 39.9042);
    EXPECT_EQ(DecimalNumber::parse("+5"), 5.0);
    EXPECT_EQ(DecimalNumber::parse("-.5"), -0.5);
    EXPECT_EQ(DecimalNumber::parse("5."), 5.0);
    // Overflow converts to infinity instead of failing, so a caller has to reject it by range, as
    // the "1e400, 5" row above expects.
    EXPECT_EQ(DecimalNumber::parse("-1e400"), -INFINITY);
    EXPECT_EQ(DecimalNumber::parse("0.00001e-320"), 0.0);
    // Spaces, a second sign, a lone point or a comma make the whole conversion fail; no leading
    // number is salvaged.
    for (const char* text : {"", " 1", "1 ", "1x", ".", "+-1", "++1", "-", "e5", "1,5"})
        EXPECT_EQ(DecimalNumber::parse(text), std::nullopt) << text;
}

namespace {

// The patterns as first written; the detector runs linear-time forms that must find the same groups.
const Regex writtenHemispheres("([0-9.]+)\\s*\u00B0?\\s*([NnSs]),?\\s*([0-9.]+)\\s*\u00B0?\\s*([EeWw])");
const Regex writtenDegreesMinutesSeconds(
    "([0-9.]+)\u00B0\\s*([0-9.]+)['\u2032\u2019]\\s*([0-9.]+)[\"\u2033\u201D]?\\s*([NnSs])\\s*,?\\s*([0-9.]+)"
    "\u00B0\\s*([0-9.]+)['\u2032\u2019]\\s*([0-9.]+)[\"\u2033\u201D]?\\s*([EeWw])");

// Readings 3 and 4 through the written patterns: {latitude groups, letter group, longitude groups, letter group}.
std::optional<std::string> expectedReading(const Regex& written, const std::string& text, std::size_t parts)
{
    // With one part per angle the groups are 1 latitude, 2 letter, 3 longitude, 4 letter. With
    // three parts they are 1 to 3, 4, 5 to 7 and 8. None of the groups is optional, so a match
    // fills them all and the dereferences below have a value.
    const auto match = written.firstMatch(text);
    if (!match)
        return std::nullopt;
    auto value = [&](std::size_t first) -> std::optional<double> {
        double sum = 0;
        for (std::size_t i = 0; i < parts; ++i) {
            const auto part = DecimalNumber::parse(*match->text(text, first + i));
            // The pattern lets "1.2.3" through as a run of digits and points, but it is no number,
            // so the reading is dropped.
            if (!part)
                return std::nullopt;
            // Part i is divided by 60 to the power i: 39, 54 and 26 give 39 + 54/60 + 26/3600 =
            // 39.90722. Minutes are not capped, so 95 of them add 1.58333 degrees.
            sum += *part / std::pow(60.0, static_cast<double>(i));
        }
        return sum;
    };
    auto latitude = value(1);
    auto longitude = value(parts + 2);
    if (!latitude || !longitude)
        return std::nullopt;
    // The sign is applied to the finished sum, so that minutes and seconds south of the equator
    // lead away from zero as the degrees do.
    if (std::string_view("Ss").find((*match->text(text, parts + 1))[0]) != std::string_view::npos)
        *latitude = -*latitude;
    if (std::string_view("Ww").find((*match->text(text, 2 * parts + 2))[0]) != std::string_view::npos)
        *longitude = -*longitude;
    if (std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180)
        return std::nullopt;
    return "geo " + NumberFormat::shortestRoundTrip(*latitude) + "," + NumberFormat::shortestRoundTrip(*longitude);
}

// With the pair readings out of the way, the detector answers what the written patterns give.
void expectWrittenReading(const GeoDetector& detector, const std::string& text, int& matched)
{
    // The second pattern is also tried when the first one matched but gave an unconvertible or
    // out-of-range value.
    auto expected = expectedReading(writtenHemispheres, text, 1);
    if (!expected)
        expected = expectedReading(writtenDegreesMinutesSeconds, text, 3);
    // Counts the texts that really hold a coordinate, so the callers can tell that they compared
    // more than refusals.
    matched += expected.has_value();
    ASSERT_EQ(describe(detector.detect(text, std::nullopt)), expected.value_or("-")) << "text: \"" << text << "\"";
}

}  // namespace

TEST(GeoDetector, LinearPatternsAgreeWithTheWrittenOnes)
{
    // Random short texts over the characters that matter. The leading "x" keeps the pair readings
    // out of the way, so the detector must answer what readings 3 and 4 give with the written patterns.
    const GeoDetector detector("geo", 10);
    const std::vector<std::string> pieces = {
        "1", "95", "2.5", ".", " ", "\u00B0", "'", "\"", "N", "s", ",", "E", "w", "x", "\n", "\u3000"};
    std::mt19937 random(7);
    int matched = 0;
    for (int round = 0; round < 60000; ++round) {
        std::string text = "x";
        const int length = 1 + static_cast<int>(random() % 18);
        for (int i = 0; i < length; ++i)
            text += pieces[random() % pieces.size()];
        ASSERT_NO_FATAL_FAILURE(expectWrittenReading(detector, text, matched));
    }
    EXPECT_GT(matched, 300);
}

TEST(GeoDetector, LinearDegreesMinutesSecondsPatternAgreesWithTheWrittenOne)
{
    // Texts shaped like degrees, minutes and seconds: each slot takes one of its fitting forms, or
    // now and then the misfit after the "|".
    const GeoDetector detector("geo", 10);
    const std::vector<std::pair<std::vector<std::string>, std::string>> slots = {
        {{"x", "x "}, "x1"},
        {{"39", "3.9", "0"}, "."},
        {{"\u00B0", "\u00B0 "}, "'"},
        {{"54", "5.4"}, "1.2.3"},
        {{"'", "' "}, "\u2032"},
        {{"26", "2.6"}, "."},
        {{"\"", "", " \""}, "\"\""},
        {{"N", "s", " S"}, "E"},
        {{", ", "", " ,", "\n"}, ",,"},
        {{"116", "1.16"}, "181"},
        {{"\u00B0", "\u00B0\u3000"}, ""},
        {{"23", "95"}, "."},
        {{"'", "'  "}, "\""},
        {{"29", "9."}, ".1."},
        {{"\"", ""}, "\"\""},
        {{"E", "w", " W"}, "N"},
    };
    std::mt19937 random(11);
    int matched = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (const auto& [fitting, misfit] : slots)
            text += random() % 25 == 0 ? misfit : fitting[random() % fitting.size()];
        ASSERT_NO_FATAL_FAILURE(expectWrittenReading(detector, text, matched));
    }
    EXPECT_GT(matched, 300);
}

TEST(GeoDetector, LongRunsOfDigitsOrSpacesStayCheap)
{
    const GeoDetector detector("geo", 10);
    EXPECT_EQ(describe(detector.detect(std::string(50000, '1') + "x 1N 2E", std::nullopt)), "geo 1.0,2.0");
    EXPECT_EQ(describe(detector.detect("1" + std::string(50000, ' ') + "x 1N 2E", std::nullopt)), "geo 1.0,2.0");
    EXPECT_EQ(
        describe(detector.detect(std::string(1 << 20, '1') + "N" + std::string(1 << 20, ' ') + "x", std::nullopt)),
        "-");
    EXPECT_EQ(describe(detector.detect("1\u00B02'3\"N" + std::string(1 << 20, ' ') + "x\u00B0'", std::nullopt)), "-");
}
