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
        std::make_unique<const DetectorRegistry>(makeStartupDetectors());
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
    ASSERT_EQ(cases[6].second, "datetime 2025-01-05 14:30");
    std::atomic<int> mismatches = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 300; ++round) {
                const auto& [text, expected] = cases[static_cast<std::size_t>(round + t) % cases.size()];
                if (describe(registry->detect(text, std::nullopt)) != expected)
                    ++mismatches;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
}

// Math declines numbers written down, so the detectors after it read them, or nothing does.
TEST_F(StartupChain, WrittenNumbersReachTheDetectorsAfterMath)
{
    const std::pair<const char*, const char*> cases[] = {
        {"+86 138-1234-5678", "phone 138 1234 5678"},
        {"2025-01-05", "datetime 2025-01-05"},
        {"+1-415-555-2671", "-"},
        {"(415) 555-2671", "-"},
        {"978-3-16-148410-0", "-"},
        {"1,5 + 2,5", "-"},
        {"100-20", "math 80"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(detect(text), expected) << text;
}
