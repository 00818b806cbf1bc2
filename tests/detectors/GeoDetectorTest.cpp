#include "Describe.h"
#include "detectors/DecimalNumber.h"
#include "detectors/GeoDetector.h"
#include "platform/Regex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace clipmara;
using clipmara::testing::describe;

TEST(GeoDetector, ReadsPairsHemispheresAndDegreesMinutesSeconds)
{
    const GeoDetector detector("geo", 10);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"39.9042, 116.4074", "geo 39.9042,116.4074"},
        {"39.9042 116.4074", "geo 39.9042,116.4074"},
        {"116.4074, 39.9042", "geo 39.9042,116.4074"},  // longitude first, told by range
        {"-33.8688, 151.2093", "geo -33.8688,151.2093"},
        {" \t39.9042,116.4074\u3000", "geo 39.9042,116.4074"},
        {"+39.9, 1e2", "geo 39.9,100.0"},
        {"1,000", "geo 1.0,0.0"},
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
        {"39\u00B054\u203226\u2033N, 116\u00B023\u203229\u2033E", "-"},  // typographic primes
        {"", "-"},
        {"hello world", "-"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(describe(detector.detect(text, std::nullopt)), expected) << "text: \"" << text << "\"";
}

TEST(DecimalNumber, ConvertsWholeStringsOnly)
{
    EXPECT_EQ(DecimalNumber::parse("39.9042"), 39.9042);
    EXPECT_EQ(DecimalNumber::parse("+5"), 5.0);
    EXPECT_EQ(DecimalNumber::parse("-.5"), -0.5);
    EXPECT_EQ(DecimalNumber::parse("5."), 5.0);
    EXPECT_EQ(DecimalNumber::parse("-1e400"), -INFINITY);
    EXPECT_EQ(DecimalNumber::parse("0.00001e-320"), 0.0);
    for (const char* text : {"", " 1", "1 ", "1x", ".", "+-1", "++1", "-", "e5", "1,5"})
        EXPECT_EQ(DecimalNumber::parse(text), std::nullopt) << text;
}

namespace {

// The patterns as first written; the detector runs linear-time forms that must find the same groups.
const char* const writtenHemispheres = "([0-9.]+)\\s*\u00B0?\\s*([NnSs]),?\\s*([0-9.]+)\\s*\u00B0?\\s*([EeWw])";

}  // namespace

TEST(GeoDetector, LinearPatternsAgreeWithTheWrittenOnes)
{
    // Random short texts over the characters that matter; each written-pattern match must give
    // the same coordinate (or the same refusal) through the detector's hemisphere reading.
    const Regex written(writtenHemispheres);
    const GeoDetector detector("geo", 10);
    const std::vector<std::string> alphabet = {"1", "9", ".", " ", "\u00B0", "N", "s", ",", "E", "w", "x", "\n", "\u3000"};
    std::mt19937 random(7);
    int compared = 0;
    for (int round = 0; round < 60000; ++round) {
        std::string text = "x";  // keeps the pair readings out of the way
        const int length = 1 + static_cast<int>(random() % 14);
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        const auto match = written.firstMatch(text);
        std::string expected = "-";
        if (match) {
            auto lat = DecimalNumber::parse(*match->text(text, 1));
            auto lon = DecimalNumber::parse(*match->text(text, 3));
            if (lat && lon) {
                const char ns = (*match->text(text, 2))[0];
                const char ew = (*match->text(text, 4))[0];
                const double la = (ns == 'S' || ns == 's') ? -*lat : *lat;
                const double lo = (ew == 'W' || ew == 'w') ? -*lon : *lon;
                if (std::fabs(la) <= 90 && std::fabs(lo) <= 180)
                    expected = "geo " + NumberFormat::shortestRoundTrip(la) + "," + NumberFormat::shortestRoundTrip(lo);
            }
            ++compared;
        }
        ASSERT_EQ(describe(detector.detect(text, std::nullopt)), expected) << "text: \"" << text << "\"";
    }
    EXPECT_GT(compared, 500);
}

TEST(GeoDetector, LongRunsOfDigitsOrSpacesStayCheap)
{
    const GeoDetector detector("geo", 10);
    EXPECT_EQ(describe(detector.detect(std::string(50000, '1') + "x 1N 2E", std::nullopt)), "geo 1.0,2.0");
    EXPECT_EQ(describe(detector.detect("1" + std::string(50000, ' ') + "x 1N 2E", std::nullopt)), "geo 1.0,2.0");
    EXPECT_EQ(describe(detector.detect(std::string(1 << 20, '1') + "N" + std::string(1 << 20, ' ') + "x", std::nullopt)), "-");
    EXPECT_EQ(describe(detector.detect("1\u00B02'3\"N" + std::string(1 << 20, ' ') + "x\u00B0'", std::nullopt)), "-");
}
