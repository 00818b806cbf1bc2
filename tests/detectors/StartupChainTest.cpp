#include "Describe.h"
#include "detectors/StartupDetectors.h"

#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace clipmara;
using clipmara::testing::describe;

namespace {

class StartupChain : public ::testing::Test {
protected:
    static std::string detect(const std::string& text, std::optional<std::string_view> html = std::nullopt)
    {
        return describe(registry->detect(text, html));
    }

    static inline std::unique_ptr<const DetectorRegistry> registry =
        std::make_unique<const DetectorRegistry>(makeStartupDetectors(DetectionLocale::named("de_DE")));
};

}  // namespace

TEST_F(StartupChain, MakesTheTenDetectorsInOrder)
{
    std::vector<std::pair<std::string, int>> order;
    for (const auto& detector : registry->detectors())
        order.emplace_back(detector->identifier(), detector->priority());
    EXPECT_EQ(order,
        (std::vector<std::pair<std::string, int>>{{"color", 0}, {"email", 2}, {"url", 3}, {"imageURL", 4}, {"phone", 5},
            {"json", 6}, {"math", 9}, {"geo", 10}, {"datetime", 11}, {"richHTML", 13}}));
    for (const auto& detector : registry->detectors())
        EXPECT_EQ(detector->requiresHTMLData(), detector->identifier() == "richHTML") << detector->identifier();
    EXPECT_EQ(registry->detectors().size(), 10u);
}

TEST_F(StartupChain, PriorityDecidesWhenSeveralDetectorsWouldAccept)
{
    std::vector<std::pair<std::string, std::string>> cases;
    for (const char* text : {"#FF8800", "rgb(1, 2, 3)", "a@example.com", "13812345678", "39.9N, 116.4E",
             "39°54'26\"N 116°23'29\"E", "2025-01-05 14:30", "2*(3+4)", "https://github.com/a/b"})
        cases.emplace_back(text, detect(text));
    // The expected answers come from the registry itself, asked from one thread, so one of them is
    // pinned to a literal. Math stands before datetime and must have declined this text.
    ASSERT_EQ(cases[6].second, "datetime 2025-01-05 14:30");
    std::atomic<int> mismatches = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 300; ++round) {
                // Each thread starts one case further on, so in the same round the four work on
                // different texts. The 300 rounds pass through the nine cases 33 times.
                const auto& [text, expected] = cases[static_cast<std::size_t>(round + t) % cases.size()];
                if (describe(registry->detect(text, std::nullopt)) != expected)
                    ++mismatches;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Read only after the joins, when no thread can still add to it.
    EXPECT_EQ(mismatches, 0);
}

// Math declines numbers written down, so the detectors after it read them, or nothing does.
TEST_F(StartupChain, WrittenNumbersReachTheDetectorsAfterMath)
{
    const std::pair<const char*, const char*> cases[] = {
        {"+86 138-1234-5678", "phone +86 138 1234 5678"},
        {"2025-01-05", "datetime 2025-01-05"},
        {"+1-415-555-2671", "phone +1 415-555-2671"},
        {"(415) 555-2671", "-"},  // an American number written nationally, copied in Germany
        {"978-3-16-148410-0", "-"},
        {"1,5 + 2,5", "-"},
        {"100-20", "math 80"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(detect(text), expected) << text;
}

// Texts people copy in a day, through the whole chain, in two locales: each gets the one panel a
// user there expects, or none. Around the text, white space and a line end change nothing.
TEST(StartupChainByLocale, RecognisesWhatPeopleCopyAndNothingWrong)
{
    const std::vector<std::pair<std::string, std::string>> everywhere = {
        {"+49 30 1234567", "phone +49 30 1234567"},
        {"+1 415 555 0100", "phone +1 415-555-0100"},
        {"+44 20 7946 0958", "phone +44 20 7946 0958"},
        {"+14155550123", "phone +1 415-555-0123"},
        {"+81 3-1234-5678", "phone +81 3-1234-5678"},
        {"+86 138 0013 8000", "phone +86 138 0013 8000"},
        {"13812345678", "phone 138 1234 5678"},
        {"12,99", "-"},
        {"1.234,56 \u20AC", "-"},
        {"1.234,56", "-"},
        {"02.01.2027", "datetime 02.01.2027"},
        {"14:30:12", "datetime 14:30:12"},
        {"2:30 PM", "datetime 2:30 PM"},
        {"2 January 2027", "datetime 2 January 2027"},
        {"Jan 2, 2027", "datetime Jan 2, 2027"},
        {"13/25/2026", "-"},
        {"color: #1e90ff;", "color #1E90FF 0.11764705882352941,0.5647058823529412,1.0,1.0"},
        {"background: rgb(30, 144, 255);", "color #1E90FF 0.11764705882352941,0.5647058823529412,1.0,1.0"},
        {"hsl(210 100% 56%)", "color #1F8FFF 0.12156862745098039,0.5607843137254902,1.0,1.0"},
        {"rgb(30 144 255)", "color #1E90FF 0.11764705882352941,0.5647058823529412,1.0,1.0"},
        {" #ff8800\n", "color #FF8800 1.0,0.5333333333333333,0.0,1.0"},
        {"  https://example.com/a \r\n", "url https://example.com/a"},
        {"\t1+2\n", "math 3"},
        {"http://localhost:3000/api/users", "url http://localhost:3000/api/users"},
        {"<https://example.com/docs>", "url https://example.com/docs"},
        {"[the docs](https://example.com/docs)", "url https://example.com/docs"},
        {"mailto:anya@example.com", "email anya@example.com"},
        {"anya@example.com\n", "email anya@example.com"},
        {"example.com/pricing", "url https://example.com/pricing"},
        {"file.txt/notes", "-"},
        {"48\u00B051\u203224\u2033N 2\u00B021\u203208\u2033E", "geo 48.85666666666667,2.352222222222222"},
        {"39.9042, 116.4074", "geo 39.9042,116.4074"},
        {"978-3-16-148410-0", "-"},
        {"2024-000123", "-"},
        {"v1.2.3", "-"},
        {"1.2.10", "-"},
        {"Note: #123", "-"},
        {"", "-"},
        {" \n", "-"},
    };
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> byLocale = {
        {"de_DE",
            {
                {"030 12345678", "phone 030 12345678"},
                {"(415) 555-0123", "-"},
                {"03/04/2026", "datetime 03/04/2026"},
                {"04/13/2026", "-"},
            }},
        {"en_US",
            {
                {"(415) 555-0123", "phone (415) 555-0123"},
                {"030 12345678", "-"},
                {"03/04/2026", "datetime 03/04/2026"},
                {"13/04/2026", "-"},
            }},
    };
    for (const auto& [locale, cases] : byLocale) {
        const DetectorRegistry registry(makeStartupDetectors(DetectionLocale::named(locale)));
        for (const auto& list : {everywhere, cases}) {
            for (const auto& [text, expected] : list)
                EXPECT_EQ(describe(registry.detect(text, std::nullopt)), expected) << locale << ": \"" << text << "\"";
        }
    }
}
