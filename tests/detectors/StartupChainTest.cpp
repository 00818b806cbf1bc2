#include "Describe.h"
#include "detectors/StartupDetectors.h"

#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <memory>

using namespace clipmara;
using clipmara::testing::describe;

namespace {

class StartupChain : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerStartupDetectors(*registry); }

    static std::string detect(const std::string& text, std::optional<std::string_view> html = std::nullopt)
    {
        return describe(registry->detect(text, html));
    }

    static inline std::unique_ptr<DetectorRegistry> registry = std::make_unique<DetectorRegistry>();
};

// Never claims anything; proves nothing more can join after start-up.
class Silent final : public ContentDetecting {
public:
    Silent() : ContentDetecting("silent", -1) {}
    std::optional<DetectedContent> detect(std::string_view, std::optional<std::string_view>) const override { return std::nullopt; }
};

}  // namespace

TEST_F(StartupChain, RegistersTheTenDetectorsInOrderAndLocks)
{
    std::vector<std::pair<std::string, int>> order;
    for (const auto& detector : registry->detectors())
        order.emplace_back(detector->identifier(), detector->priority());
    EXPECT_EQ(order, (std::vector<std::pair<std::string, int>>{{"color", 0}, {"email", 2}, {"url", 3}, {"imageURL", 4}, {"phone", 5},
                                                               {"json", 6}, {"math", 9}, {"geo", 10}, {"datetime", 11}, {"richHTML", 13}}));
    for (const auto& detector : registry->detectors())
        EXPECT_EQ(detector->requiresHTMLData(), detector->identifier() == "richHTML") << detector->identifier();
    EXPECT_TRUE(registry->locked());
    registry->registerDetector(std::make_shared<Silent>());
    EXPECT_EQ(registry->detectors().size(), 10u);
}

TEST_F(StartupChain, PriorityDecidesWhenSeveralDetectorsWouldAccept)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        // colour before everything
        {"#fff", "color #FFF 1.0,1.0,1.0,1.0"},
        {"#123", "color #123 0.06666666666666667,0.13333333333333333,0.2,1.0"},  // math would not, but nothing else may try
        // links before image links; image links only for what the link detector declines
        {"https://example.com/pic.png", "url https://example.com/pic.png"},
        {"https://cdn.example.com/a.png?w=200", "url https://cdn.example.com/a.png?w=200"},
        {"http://localhost/pic.png", "imageURL http://localhost/pic.png"},
        {"http://localhost:8080/x", "-"},
        // e-mail before links; phone after them
        {"a@example.com", "email a@example.com"},
        {"+86 138-1234-5678", "phone 138 1234 5678"},
        // a phone number is not arithmetic, though math would read "138-1234-5678"
        {"138-1234-5678", "phone 138 1234 5678"},
        // JSON before math
        {"[1]", "json [1]"},
        // math before coordinates and dates, but dates and coordinate pairs are left to their detectors
        {"2024-01-05", "datetime 2024-01-05"},
        {"2025/01/05", "datetime 2025/01/05"},
        {"39.9042 -116.4074", "geo 39.9042,-116.4074"},
        {"40.7128, -74.0060", "geo 40.7128,-74.006"},
        {"39.9042, 116.4074", "geo 39.9042,116.4074"},
        {"10 - 3", "math 7"},
        {"1.5 -0.5", "math 1"},
        {"12.5-3.25", "math 9.25"},
        {"40.71 - 74.00", "math -33.29"},
        {"2025-13-40", "math 1972"},  // no date
        {"1999.99*12", "math 23999.88"},
        // numbers grouped by thousands are no coordinates
        {"1,000", "-"},
        {"45,000", "-"},
        {"10,100", "-"},
        {"1, 000", "geo 1.0,0.0"},
        {"12 34", "geo 12.0,34.0"},
        // coordinates before dates; dates only for what the rest declines
        {"2025-01-05 14:30", "datetime 2025-01-05 14:30"},
        {"01-05 14:30", "datetime 01-05 14:30"},
        {"14:30", "datetime 14:30"},
        {"2025\u5E741\u67085\u65E5", "datetime 2025\u5E741\u67085\u65E5"},
        {"12:30+1", "-"},
        // prose
        {"The quick brown fox jumps over the lazy dog.", "-"},
        {"", "-"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(detect(text), expected) << "text: \"" << text << "\"";
}

TEST_F(StartupChain, RichHTMLComesLast)
{
    const std::string_view html = "<p>formatted</p>";
    EXPECT_EQ(detect("https://example.com", html), "url https://example.com");
    EXPECT_EQ(detect("#fff", html), "color #FFF 1.0,1.0,1.0,1.0");
    EXPECT_EQ(detect("{\"a\":1}", html), "json {\"a\":1}");
    EXPECT_EQ(detect("A paragraph of prose.", html), "richHTML A paragraph of prose. | <p>formatted</p>");
    EXPECT_EQ(detect("A paragraph of prose.", std::string_view()), "-");
    EXPECT_EQ(detect("", html), "richHTML  | <p>formatted</p>");
}

TEST_F(StartupChain, BadInputGetsAnAnswer)
{
    const std::vector<std::string> texts = {
        std::string(10 << 20, 'a'),
        std::string(10 << 20, ' '),
        std::string(1 << 20, '1'),
        std::string("1\0+\0" "2", 5),
        "\xFF\xFE\xFD+1",
        "\xC3",
        std::string(5000, '[') + std::string(5000, ']'),
        std::string(5000, '(') + "1" + std::string(5000, ')'),
        std::string(60, '+'),
        "1" + std::string(59, '-'),
        "www." + std::string(1 << 20, 'x'),
        std::string(1 << 20, '@') + ".png",
    };
    for (const auto& text : texts) {
        EXPECT_NO_THROW(registry->detect(text, std::nullopt));
        EXPECT_NO_THROW(registry->detect(text, std::string_view(text)));
    }
    EXPECT_EQ(detect(std::string(1 << 20, '1')), "-");
    EXPECT_EQ(detect(std::string(5000, '[') + std::string(5000, ']')).substr(0, 6), "json [");
}
