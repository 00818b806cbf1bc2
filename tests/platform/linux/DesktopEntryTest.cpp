/*
 * Checks how the Exec line of a desktop entry is split into arguments, and that the entry
 * XdgAutostart writes for a path is read back as that same path.
 */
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
