#include "platform/linux/DesktopEntry.h"
#include "platform/linux/XdgAutostart.h"

#include <gtest/gtest.h>

using namespace clipmara;
using Arguments = std::vector<std::string>;

namespace {

TEST(DesktopEntry, ExecLinesBecomeArgumentsWithoutFieldCodes)
{
    // Field codes are dropped: "--uri=%u" leaves "--uri=", while an argument that is only "%U"
    // disappears, and "%%" stands for one "%". If no argument is left there is no result. Exec
    // counts only within [Desktop Entry], so the action's line before it is passed over.
    const struct {
        const char* entry;
        std::optional<Arguments> arguments;
    } cases[] = {
        {"[Desktop Entry]\nName=Calendar\nExec=gnome-calendar --uri=%u\n", Arguments{"gnome-calendar", "--uri="}},
        {"[Desktop Entry]\nExec=korganizer %U\n", Arguments{"korganizer"}},
        {"[Desktop Entry]\nExec=\"/opt/My Calendar/cal\" -x %F\n", Arguments{"/opt/My Calendar/cal", "-x"}},
        {"[Desktop Entry]\nExec=run 100%% done\n", Arguments{"run", "100%", "done"}},
        {"[Desktop Action new]\nExec=wrong\n[Desktop Entry]\nExec=right\n", Arguments{"right"}},
        {"[Desktop Entry]\nExec=\"unterminated\n", std::nullopt},
        {"[Desktop Entry]\nName=No exec\n", std::nullopt},
        {"[Desktop Entry]\nExec=%U\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [entry, arguments] : cases)
        EXPECT_EQ(DesktopEntry::execArguments(entry), arguments) << entry;
}

// The event file goes where the entry takes files or links, as one argument however it is spelt.
TEST(DesktopEntry, AFileTakesThePlaceOfTheFirstFileOrLinkCode)
{
    const std::string file = "/run/user/1000/Clipmara/event-1 a%b.ics";
    const std::string url = "file:///run/user/1000/Clipmara/event-1%20a%25b.ics";
    const struct {
        const char* entry;
        std::optional<Arguments> arguments;
    } cases[] = {
        {"[Desktop Entry]\nExec=gnome-calendar --uri=%u\n", Arguments{"gnome-calendar", "--uri=" + url}},
        {"[Desktop Entry]\nExec=korganizer %U\n", Arguments{"korganizer", url}},
        {"[Desktop Entry]\nExec=\"/opt/My Calendar/cal\" -x %F\n", Arguments{"/opt/My Calendar/cal", "-x", file}},
        {"[Desktop Entry]\nExec=thunderbird %f %F %i\n", Arguments{"thunderbird", file}},
        {"[Desktop Entry]\nExec=evolution\n", Arguments{"evolution", file}},  // no code: the file comes last
        {"[Desktop Entry]\nExec=%f\n", std::nullopt},  // never the program
        {"[Desktop Entry]\nExec=%U --import\n", std::nullopt},
    };
    for (const auto& [entry, arguments] : cases)
        EXPECT_EQ(DesktopEntry::execArguments(entry, file), arguments) << entry;
}

TEST(DesktopEntry, ReadsBackWhatTheAutostartEntryWrites)
{
    // Expecting a single argument shows that the space does not split the path and that writer and
    // reader agree on escaping.
    for (const char* path : {"/usr/bin/clipmara", "/opt/My Apps/clip$mara", "/opt/q\"uote/back\\slash/100%"}) {
        const auto entry = XdgAutostart::desktopEntry(path);
        ASSERT_TRUE(entry);
        EXPECT_EQ(DesktopEntry::execArguments(*entry), Arguments{path}) << *entry;
    }
}

}  // namespace
