#include "detectors/DetectionLocale.h"

#include <gtest/gtest.h>

#include <map>

using namespace clipmara;

TEST(DetectionLocale, ReadsPosixAndBcp47NamesAndFillsInTheLikelyRegion)
{
    const std::pair<const char*, DetectionLocale> cases[] = {
        {"de_DE.UTF-8", {"de_DE", "DE"}},
        {"en-US", {"en_US", "US"}},
        {"fr_CH@euro", {"fr_CH", "CH"}},
        {"de", {"de_DE", "DE"}},
        {"ja", {"ja_JP", "JP"}},
        {"zh-Hans", {"zh_CN", "CN"}},
        {"zh-TW", {"zh_TW", "TW"}},
        {"C", {}},
        {"C.UTF-8", {}},
        {"POSIX", {}},
        {"", {}},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(DetectionLocale::named(name), expected) << name;
}

TEST(DetectionLocale, TakesTheDateCategoryInForceElseTheInterfaceLanguage)
{
    auto from = [](std::map<std::string, std::string> environment, std::string_view language) {
        return DetectionLocale::fromEnvironment(
            [&](const char* name) -> std::optional<std::string> {
                const auto found = environment.find(name);
                return found == environment.end() ? std::nullopt : std::optional(found->second);
            },
            language);
    };
    EXPECT_EQ(from({{"LANG", "de_DE.UTF-8"}}, "en"), (DetectionLocale{"de_DE", "DE"}));
    EXPECT_EQ(from({{"LC_TIME", "en_GB.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "en"), (DetectionLocale{"en_GB", "GB"}));
    EXPECT_EQ(from({{"LC_ALL", "fr_FR.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}}, "en"), (DetectionLocale{"fr_FR", "FR"}));
    EXPECT_EQ(from({{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, "en"), (DetectionLocale{"ja_JP", "JP"}));
    // A container's C locale names no place: the interface language says where the user is likely to be.
    EXPECT_EQ(from({{"LANG", "C.UTF-8"}}, "de"), (DetectionLocale{"de_DE", "DE"}));
    EXPECT_EQ(from({}, "zh-Hans"), (DetectionLocale{"zh_CN", "CN"}));
    EXPECT_EQ(from({}, "en"), (DetectionLocale{"en_US", "US"}));
}
