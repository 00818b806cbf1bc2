#include "platform/x11/OwnerIdentity.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace clipmara {
namespace {

TEST(OwnerIdentity, ReadsWmClassAsStoredAndToleratesWhatProgramsLeaveOut)
{
    struct Case {
        std::string bytes;
        std::string instance;
        std::string className;
    };
    const Case cases[] = {
        {std::string("keepassxc\0KeePassXC\0", 20), "keepassxc", "KeePassXC"},
        {std::string("keepassxc\0KeePassXC", 19), "keepassxc", "KeePassXC"},  // no last NUL
        {"xterm", "xterm", ""},  // no class
        {std::string("\0Bitwarden\0", 11), "", "Bitwarden"},
        {std::string("a\0b\0c\0", 6), "a", "b"},
    };
    for (const Case& c : cases) {
        const ClipboardSource source = OwnerIdentity::fromWmClass(c.bytes);
        EXPECT_EQ(source.instance, c.instance);
        EXPECT_EQ(source.className, c.className);
        EXPECT_TRUE(source.executable.empty());
    }
}

TEST(OwnerIdentity, NamesTheExecutableByItsFileName)
{
    EXPECT_EQ(OwnerIdentity::executableName("/usr/bin/keepassxc"), "keepassxc");
    EXPECT_EQ(OwnerIdentity::executableName("/opt/Bitwarden/bitwarden (deleted)"), "bitwarden");  // upgraded since
    EXPECT_EQ(OwnerIdentity::executableName("mono-sgen"), "mono-sgen");
    EXPECT_EQ(OwnerIdentity::executableOf(::getpid()), "platform_x11_tests");
    EXPECT_EQ(OwnerIdentity::executableOf(0), "");
    EXPECT_EQ(OwnerIdentity::executableOf(-1), "");
}

}  // namespace
}  // namespace clipmara
