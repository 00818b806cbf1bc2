#include "localization/DetectionTexts.h"
#include "localization/CurrentLanguage.h"
#include "localization/LanguageManager.h"

#include "ScopedLanguage.h"

#include <gtest/gtest.h>

using namespace clipmara;
using clipmara::testing::ScopedLanguage;

TEST(LanguageManager, ResolvesStoredChoiceAndSystemList)
{
    struct Case {
        std::optional<std::string> stored;
        std::vector<std::string> system;
        std::string_view expected;
    };
    const Case cases[] = {
        {std::nullopt, {"zh-Hant-TW", "en-US"}, "zh-Hans"},
        {std::nullopt, {"zh-HK"}, "zh-Hans"},
        {std::nullopt, {"ja-JP"}, "en"},  // the system only ever gives Chinese or English
        {std::nullopt, {"fr-FR"}, "en"},
        {std::nullopt, {}, "en"},
        {"auto", {}, "en"},
        {"auto", {"zh-CN"}, "zh-Hans"},
        {"german", {"zh-CN"}, "de"},
        {"french", {}, "fr"},
        {"japanese", {"en"}, "ja"},
        {"chinese", {"en"}, "zh-Hans"},
        {"english", {"zh-CN"}, "en"},
        {"German", {"zh-CN"}, "zh-Hans"},  // letter case differs: not a raw value, follows the system
        {"bogus", {"en"}, "en"},
    };
    for (const auto& c : cases) {
        ScopedLanguage scope(c.stored, c.system);
        EXPECT_EQ(CurrentLanguage::code(), c.expected) << c.stored.value_or("(none)");
        EXPECT_EQ(CurrentLanguage::isChinese(), c.expected == "zh-Hans") << c.stored.value_or("(none)");
    }
}

TEST(LanguageManager, UnknownStoredValueReadsAsAutoAndStaysStored)
{
    ScopedLanguage scope("German", {"en"});
    // Reading falls back to automatic but must not rewrite the preference, so the raw string is
    // checked after the read.
    EXPECT_EQ(scope.manager.preferredLanguage(), Language::automatic);
    EXPECT_EQ(scope.preferences.string("preferredLanguage"), "German");
}

TEST(LanguageManager, AutoDisplayNameFollowsTheSystem)
{
    {
        // The inner braces end one scope before the next is built, so each displayName() call sees
        // a single system list. The name of the automatic choice is itself written in the language
        // it resolves to.
        ScopedLanguage scope(std::nullopt, {"zh-Hant-TW", "en-US"});
        EXPECT_EQ(Language(Language::automatic).displayName(), "自动 (中文)");
    }
    {
        ScopedLanguage scope(std::nullopt, {"ja-JP"});
        EXPECT_EQ(Language(Language::automatic).displayName(), "Auto");
    }
    ScopedLanguage scope(std::nullopt, {});
    EXPECT_EQ(Language(Language::automatic).displayName(), "Auto");
    // A concrete language is named in its own tongue: "Deutsch" appears although the language in
    // use here is English.
    EXPECT_EQ(Language(Language::german).displayName(), "Deutsch");
}

TEST(LanguageManager, SettingAConcreteLanguageStoresAppliesAndSignals)
{
    ScopedLanguage scope;
    auto& manager = scope.manager;
    int notified = 0;
    const auto token = manager.changes().subscribe([&] { ++notified; });
    // Held as a copy, so the token from before the change can still be compared after the setter
    // has replaced it.
    const Uuid before = manager.refreshToken();

    manager.setPreferredLanguage(Language::french);

    EXPECT_EQ(scope.preferences.string("preferredLanguage"), "french");
    // The two keys hold different notations: the app's own key has the raw value "french", the
    // platform key a list with the language code "fr".
    EXPECT_EQ(scope.preferences.stringList("AppleLanguages"), (std::vector<std::string>{"fr"}));
    EXPECT_EQ(scope.preferences.synchronizeCount(), 1);
    EXPECT_NE(manager.refreshToken(), before);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(CurrentLanguage::code(), "fr");

    // The setter takes no shortcut for an equal value: a second "french" changes the token again
    // and moves the subscriber's count from 1 to 2.
    const Uuid second = manager.refreshToken();
    manager.setPreferredLanguage(Language::french);  // the same again still signals
    EXPECT_NE(manager.refreshToken(), second);
    EXPECT_EQ(notified, 2);
    // The subscriber refers to the local counter, and the scope that owns the manager is destroyed
    // after that counter, so the subscription is ended first.
    manager.changes().unsubscribe(token);
}

TEST(LanguageManager, SettingAutoRemovesThePlatformList)
{
    ScopedLanguage scope("german");
    // Goes through the setter so that the platform list is written; the later check for its
    // removal would mean nothing if the list had not been there.
    scope.manager.setPreferredLanguage(Language::german);
    ASSERT_TRUE(scope.preferences.contains("AppleLanguages"));
    scope.manager.setPreferredLanguage(Language::automatic);
    EXPECT_EQ(scope.preferences.string("preferredLanguage"), "auto");
    EXPECT_FALSE(scope.preferences.contains("AppleLanguages"));
    // One synchronisation for each setter call, the one that removes the list included.
    EXPECT_EQ(scope.preferences.synchronizeCount(), 2);
}

TEST(LanguageManager, RestartGoesThroughTheRelauncher)
{
    ScopedLanguage scope;
    scope.manager.restart();
    EXPECT_EQ(scope.relauncher.relaunches, 1);
}

TEST(Language, RawValuesMatchExactly)
{
    // Six means automatic and the five concrete languages. A new language changes this count and
    // also needs rows in the tables of this file.
    ASSERT_EQ(Language::allCases().size(), 6u);
    for (Language language : Language::allCases())
        EXPECT_EQ(Language::fromRawValue(language.rawValue()), language);
    EXPECT_EQ(Language::fromRawValue("auto"), Language::automatic);
    EXPECT_FALSE(Language::fromRawValue("English"));
    // Neither letter case nor spaces are forgiven, and empty text gives no language rather than
    // automatic.
    EXPECT_FALSE(Language::fromRawValue("english "));
    EXPECT_FALSE(Language::fromRawValue(""));
}

TEST(L10n, LabelLookupsFollowTheCurrentLanguageWithEnglishFallback)
{
    struct Case {
        std::optional<std::string> stored;
        std::string_view richHTML;
        std::string_view openRepo;
    };
    const Case cases[] = {
        {"english", "Rich Text", "Open Repo"},
        {"chinese", "富文本", "打开仓库"},
        {"japanese", "リッチテキスト", "リポジトリを開く"},
        {"french", "Texte enrichi", "Ouvrir le dépôt"},
        {"german", "Rich Text", "Repo öffnen"},
        {std::nullopt, "Rich Text", "Open Repo"},
    };
    for (const auto& c : cases) {
        ScopedLanguage scope(c.stored, {"en-GB"});
        EXPECT_EQ(L10n::Detected::text(ContentKind::richHTML), c.richHTML);
        EXPECT_EQ(L10n::Action::text(CuewiseActions::openRepo), c.openRepo);
    }
}

// Labels are looked up by type; only a label read back from the history is a string, and one the
// tables do not hold stays as it is.
TEST(L10n, UnknownLabelsComeBackUnchangedInEveryLanguage)
{
    for (const char* stored : {"english", "chinese", "japanese", "french", "german"}) {
        ScopedLanguage scope(stored);
        EXPECT_EQ(L10n::Detected::relabeled("bogus"), "bogus");
        EXPECT_EQ(L10n::Action::relabeled("bogus"), "bogus");
        EXPECT_EQ(L10n::Action::relabeled(""), "");
    }
}

TEST(L10n, LabelsRecordedInAnyLanguageReadInTheCurrentOne)
{
    const struct {
        const char* stored;
        const char* color;
        const char* action;
    } cases[] = {
        {"english", "Color", "Open in Browser"},
        {"chinese", "颜色值", "浏览器打开"},
        {"japanese", "色", "ブラウザで開く"},
        {"french", "Couleur", "Ouvrir dans le navigateur"},
        {"german", "Farbe", "Im Browser öffnen"},
    };
    for (const auto& c : cases) {
        ScopedLanguage scope(c.stored);
        // The recorded label's language need not be known: "Farbe" read while French is in use
        // gives "Couleur". A label already in the current language comes back the same.
        for (const char* recorded : {"Color", "颜色值", "色", "Couleur", "Farbe"})
            EXPECT_EQ(L10n::Detected::relabeled(recorded), c.color) << c.stored << " " << recorded;
        for (const char* recorded : {"Open in Browser", "浏览器打开", "Im Browser öffnen"})
            EXPECT_EQ(L10n::Action::relabeled(recorded), c.action) << c.stored << " " << recorded;
        // What no table holds (an older version's label, a hand-edited file) stays as it is.
        EXPECT_EQ(L10n::Detected::relabeled("Tracking Number"), "Tracking Number");
        EXPECT_EQ(L10n::Detected::relabeled(""), "");
    }
}
