#include "detection/DetectorRegistry.h"

#include <gtest/gtest.h>

using namespace clipmara;

namespace {

// Answers an e-mail content carrying its identifier when the text is its trigger; records every call.
class ScriptedDetector final : public ContentDetecting {
public:
    ScriptedDetector(std::string identifier, int priority, std::string trigger, bool wantsHTML = false)
        : ContentDetecting(std::move(identifier), priority), trigger(std::move(trigger)), wantsHTML(wantsHTML)
    {
    }

    bool requiresHTMLData() const override { return wantsHTML; }

    std::optional<DetectedContent> detect(std::string_view text, std::optional<std::string_view> htmlData) const override
    {
        calls.emplace_back(std::string(text), htmlData ? std::optional<std::string>(std::string(*htmlData)) : std::nullopt);
        if (text == trigger || trigger == "*")
            return DetectedContent::email(identifier());
        return std::nullopt;
    }

    mutable std::vector<std::pair<std::string, std::optional<std::string>>> calls;

private:
    std::string trigger;
    bool wantsHTML;
};

std::vector<std::string> identifiers(const DetectorRegistry& registry)
{
    std::vector<std::string> ids;
    for (const auto& detector : registry.detectors())
        ids.push_back(detector->identifier());
    return ids;
}

std::string winner(const std::optional<DetectedContent>& content)
{
    return content ? content->as<DetectedContent::Email>()->address : "(nothing)";
}

}  // namespace

TEST(DetectorRegistry, KeepsAscendingPriorityAndRegistrationOrderForTies)
{
    DetectorRegistry registry;
    registry.registerDetector(std::make_shared<ScriptedDetector>("five", 5, ""));
    registry.registerDetector(std::make_shared<ScriptedDetector>("two", 2, ""));
    registry.registerDetector(std::make_shared<ScriptedDetector>("nine", 9, ""));
    registry.registerDetector(std::make_shared<ScriptedDetector>("five-again", 5, ""));
    registry.registerDetector(std::make_shared<ScriptedDetector>("minus", -1, ""));
    EXPECT_EQ(identifiers(registry), (std::vector<std::string>{"minus", "two", "five", "five-again", "nine"}));
}

TEST(DetectorRegistry, LockFreezesTheList)
{
    DetectorRegistry registry;
    registry.registerDetector(std::make_shared<ScriptedDetector>("a", 1, ""));
    EXPECT_FALSE(registry.locked());
    registry.lock();
    registry.registerDetector(std::make_shared<ScriptedDetector>("b", 0, ""));
    EXPECT_TRUE(registry.locked());
    EXPECT_EQ(identifiers(registry), (std::vector<std::string>{"a"}));
}

TEST(DetectorRegistry, EmptyRegistryFindsNothing)
{
    EXPECT_FALSE(DetectorRegistry().detect("anything", std::string_view("<b>x</b>")));
}

TEST(DetectorRegistry, FirstMatchWinsAndLaterDetectorsAreNotAsked)
{
    DetectorRegistry registry;
    auto late = std::make_shared<ScriptedDetector>("late", 9, "*");
    auto early = std::make_shared<ScriptedDetector>("early", 1, "hit");
    auto tie = std::make_shared<ScriptedDetector>("tie", 1, "hit");
    registry.registerDetector(late);
    registry.registerDetector(early);
    registry.registerDetector(tie);

    EXPECT_EQ(winner(registry.detect("hit", std::nullopt)), "early");
    EXPECT_TRUE(late->calls.empty());
    EXPECT_TRUE(tie->calls.empty());

    EXPECT_EQ(winner(registry.detect("miss", std::nullopt)), "late");
    EXPECT_EQ(early->calls.size(), 2u);
    EXPECT_EQ(tie->calls.size(), 1u);
}

TEST(DetectorRegistry, HtmlGoesOnlyToDetectorsThatAskForIt)
{
    DetectorRegistry registry;
    auto plain = std::make_shared<ScriptedDetector>("plain", 1, "");
    auto rich = std::make_shared<ScriptedDetector>("rich", 2, "", /*wantsHTML=*/true);
    registry.registerDetector(plain);
    registry.registerDetector(rich);

    const std::string html("<b>x</b>\0tail", 13);
    EXPECT_FALSE(registry.detect("text", std::string_view(html)));
    ASSERT_EQ(plain->calls.size(), 1u);
    EXPECT_FALSE(plain->calls[0].second.has_value());
    ASSERT_EQ(rich->calls.size(), 1u);
    EXPECT_EQ(rich->calls[0].second, html);  // the bytes unchanged

    // Without an HTML flavour the detector that wants it is still asked, with nothing.
    registry.detect("text", std::nullopt);
    ASSERT_EQ(rich->calls.size(), 2u);
    EXPECT_FALSE(rich->calls[1].second.has_value());
}
