#include "detection/DetectorRegistry.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

using namespace clipmara;

namespace {

// Answers an e-mail content carrying its identifier when the text is its trigger; records every call.
class ScriptedDetector final : public ContentDetecting {
public:
    ScriptedDetector(std::string identifier, int priority, std::string trigger, bool wantsHTML = false)
        : ContentDetecting(std::move(identifier), priority),
          trigger(std::move(trigger)),
          wantsHTML(wantsHTML)
    { }

    // The registry reads this to decide whether detect receives the HTML data or nothing.
    bool requiresHTMLData() const override { return wantsHTML; }

    std::optional<DetectedContent> detect(
        std::string_view text, std::optional<std::string_view> htmlData) const override
    {
        calls.emplace_back(
            std::string(text), htmlData ? std::optional<std::string>(std::string(*htmlData)) : std::nullopt);
        if (text == trigger || trigger == "*")
            return DetectedContent::email(identifier());
        return std::nullopt;
    }

    // Mutable because detect is const and still has to log.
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
    // Reads the identifier back from the address. A content of another kind must not be passed, as
    // the cast is dereferenced unchecked.
    return content ? content->as<DetectedContent::Email>()->address : "(nothing)";
}

}  // namespace

TEST(DetectorRegistry, KeepsAscendingPriorityAndRegistrationOrderForTies)
{
    const DetectorRegistry registry({std::make_shared<ScriptedDetector>("five", 5, ""),
        std::make_shared<ScriptedDetector>("two", 2, ""), std::make_shared<ScriptedDetector>("nine", 9, ""), nullptr,
        std::make_shared<ScriptedDetector>("five-again", 5, ""), std::make_shared<ScriptedDetector>("minus", -1, "")});
    EXPECT_EQ(identifiers(registry), (std::vector<std::string>{"minus", "two", "five", "five-again", "nine"}));
}

// Nothing can join or leave once it is made: the list is reachable read-only.
static_assert(
    std::is_same_v<decltype(std::declval<const DetectorRegistry&>().detectors()), const DetectorRegistry::Detectors&>);

TEST(DetectorRegistry, EmptyRegistryFindsNothing)
{
    EXPECT_FALSE(DetectorRegistry().detect("anything", std::string_view("<b>x</b>")));
}

TEST(DetectorRegistry, FirstMatchWinsAndLaterDetectorsAreNotAsked)
{
    // "late" comes first in the list yet is asked last, because 9 ranks behind 1. "early" beats
    // "tie" only by its place in the list.
    auto late = std::make_shared<ScriptedDetector>("late", 9, "*");
    auto early = std::make_shared<ScriptedDetector>("early", 1, "hit");
    auto tie = std::make_shared<ScriptedDetector>("tie", 1, "hit");
    const DetectorRegistry registry({late, early, tie});

    EXPECT_EQ(winner(registry.detect("hit", std::nullopt)), "early");
    EXPECT_TRUE(late->calls.empty());
    EXPECT_TRUE(tie->calls.empty());

    // Both detectors of priority 1 decline this text, so the search goes on to "late". By now
    // "early" has been asked twice and "tie" once.
    EXPECT_EQ(winner(registry.detect("miss", std::nullopt)), "late");
    EXPECT_EQ(early->calls.size(), 2u);
    EXPECT_EQ(tie->calls.size(), 1u);
}

TEST(DetectorRegistry, HtmlGoesOnlyToDetectorsThatAskForIt)
{
    auto plain = std::make_shared<ScriptedDetector>("plain", 1, "");
    auto rich = std::make_shared<ScriptedDetector>("rich", 2, "", /*wantsHTML=*/true);
    const DetectorRegistry registry({plain, rich});

    // The 13 bytes are 8 of markup, a NUL and "tail"; a hand-over as a C string would lose the
    // last five.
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

// A triple-clicked line brings its line end, a careless selection a space: every detector sees the
// text without them, and a text of white space alone is the empty text.
TEST(DetectorRegistry, DetectorsReadTheTextWithoutTheWhiteSpaceAroundIt)
{
    auto detector = std::make_shared<ScriptedDetector>("seen", 1, "");
    const DetectorRegistry registry({detector});
    for (const char* text : {" #ff8800\n", "\t#ff8800\r\n", "\u00A0#ff8800\u2028", "#ff8800"})
        registry.detect(text, std::nullopt);
    registry.detect(" \n\t", std::nullopt);
    registry.detect("a  b", std::nullopt);
    ASSERT_EQ(detector->calls.size(), 6u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(detector->calls[i].first, "#ff8800") << i;
    EXPECT_EQ(detector->calls[4].first, "");
    EXPECT_EQ(detector->calls[5].first, "a  b");  // inside, nothing changes
}
