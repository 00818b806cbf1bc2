#include "platform/linux/EnvironmentLanguages.h"

#include <gtest/gtest.h>

#include <map>

using namespace clipmara;

namespace {

std::vector<std::string> languagesFor(const std::map<std::string, std::string>& environment)
{
    EnvironmentLanguages languages([environment](const char* name) -> std::optional<std::string> {
        auto found = environment.find(name);
        return found == environment.end() ? std::nullopt : std::optional(found->second);
    });
    return languages.preferredLanguages();
}

}  // namespace

TEST(EnvironmentLanguages, LocaleNamesBecomeBcp47Codes)
{
    // The encoding after "." and the modifier after "@" are dropped, and "_" becomes "-". C, POSIX
    // and an empty name give no code.
    EXPECT_EQ(EnvironmentLanguages::bcp47FromLocale("zh_TW.UTF-8"), "zh-TW");
    EXPECT_EQ(EnvironmentLanguages::bcp47FromLocale("de_DE@euro"), "de-DE");
    EXPECT_EQ(EnvironmentLanguages::bcp47FromLocale("ja"), "ja");
    EXPECT_EQ(EnvironmentLanguages::bcp47FromLocale("C.UTF-8"), std::nullopt);
    EXPECT_EQ(EnvironmentLanguages::bcp47FromLocale("POSIX"), std::nullopt);
    EXPECT_EQ(EnvironmentLanguages::bcp47FromLocale(""), std::nullopt);
}

TEST(EnvironmentLanguages, FollowsTheLinuxOrderOfVariables)
{
    EXPECT_EQ(languagesFor({{"LANGUAGE", "zh_TW:en_US"}, {"LANG", "de_DE.UTF-8"}}),
        (std::vector<std::string>{"zh-TW", "en-US"}));
    EXPECT_EQ(languagesFor({{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "de_DE.UTF-8"}}),
        (std::vector<std::string>{"fr-FR"}));
    EXPECT_EQ(
        languagesFor({{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "de_DE.UTF-8"}}), (std::vector<std::string>{"ja-JP"}));
    EXPECT_EQ(languagesFor({{"LANG", "de_DE.UTF-8"}}), (std::vector<std::string>{"de-DE"}));
    EXPECT_EQ(languagesFor({{"LANGUAGE", ":"}, {"LANG", "de_DE.UTF-8"}}), (std::vector<std::string>{"de-DE"}));
}

TEST(EnvironmentLanguages, CLocaleNamesNoLanguage)
{
    EXPECT_TRUE(languagesFor({}).empty());
    EXPECT_TRUE(languagesFor({{"LANG", "C"}}).empty());
    EXPECT_TRUE(
        languagesFor({{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE.UTF-8"}}).empty());  // the first set variable decides
}
