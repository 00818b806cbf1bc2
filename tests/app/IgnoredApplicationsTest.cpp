#include "app/IgnoredApplications.h"
#include "ports/SettingKeys.h"
#include "fakes/MemoryPreferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace clipmara;

namespace {

TEST(IgnoredApplications, AnyNameMatchesAWholeEntryWithoutRegardToCase)
{
    const std::vector<std::string> list{"keepassxc", "org.keepassxc.KeePassXC", "Bitwarden", " qtpass ", "1password"};
    struct Case {
        ClipboardSource source;
        bool listed;
    };
    const Case cases[] = {
        {{"keepassxc", "KeePassXC", "keepassxc"}, true}, {{"KEEPASSXC", "", ""}, true},  // the instance alone
        {{"", "org.keepassxc.KeePassXC", ""}, true},  // the class alone, as a Flatpak names it
        {{"", "", "bitwarden"}, true},  // the executable alone (a helper window without WM_CLASS)
        {{"bitwarden", "Bitwarden", ""}, true},
        {{"qtpass", "QtPass", ""}, true},  // spaces around an entry do not count
        {{"1Password", "1Password", "1password"}, true},
        {{"keepassxc-proxy", "", "keepassxc-proxy"}, false},  // whole names only
        {{"keepass", "KeePass", "mono"}, false}, {{"org.keepassxc", "", ""}, false}, {{"", "", ""}, false},
        {{"mousepad", "Mousepad", "mousepad"}, false},
        {{"bitwardén", "", ""}, false},  // letters beyond ASCII compare exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(IgnoredApplications::lists(list, c.source), c.listed)
            << c.source.instance << "/" << c.source.className << "/" << c.source.executable;
    EXPECT_FALSE(IgnoredApplications::lists({}, {"keepassxc", "KeePassXC", "keepassxc"}));
    // An empty entry never matches a name the desktop did not give.
    EXPECT_FALSE(IgnoredApplications::lists(std::vector<std::string>{"", " "}, {"", "", ""}));
}

TEST(IgnoredApplications, TheUsersListReplacesTheDefaultsAndAnEmptyOneLeavesNobodyOut)
{
    MemoryPreferences preferences;
    const std::vector<std::string> defaults = IgnoredApplications::load(preferences);
    EXPECT_EQ(defaults.size(), SettingKeys::ignoredApplicationsDefault.size());
    for (const ClipboardSource& manager : {ClipboardSource{"keepassxc", "KeePassXC", "keepassxc"},
             ClipboardSource{"", "Bitwarden", "bitwarden"}, ClipboardSource{"", "1Password", "1password"},
             ClipboardSource{"Enpass", "Enpass", "Enpass"}, ClipboardSource{"seahorse", "Seahorse", "seahorse"},
             ClipboardSource{"kwalletmanager5", "kwalletmanager5", "kwalletmanager5"},
             ClipboardSource{"qtpass", "QtPass", "qtpass"}, ClipboardSource{"keepass2", "KeePass2", "mono"}})
        EXPECT_TRUE(IgnoredApplications::lists(defaults, manager)) << manager.className;

    preferences.setStringList(SettingKeys::ignoredApplications, {"mousepad", "", "  "});
    EXPECT_EQ(IgnoredApplications::load(preferences), std::vector<std::string>{"mousepad"});
    // What an INI file holds for "ignoredApplications=" reads back as one empty text.
    preferences.setStringList(SettingKeys::ignoredApplications, {""});
    EXPECT_TRUE(IgnoredApplications::load(preferences).empty());
}

}  // namespace
