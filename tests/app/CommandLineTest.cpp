#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace clipmara;

namespace {

TEST(CommandLine, OnlyTheListedOptionsAreUnderstood)
{
    using R = CommandLine::Request;
    // An unknown argument wins over a valid one before it: --help followed by --bogus is invalid.
    // The first argument does not simply decide either, as --history followed by --version gives
    // version.
    const struct {
        std::vector<std::string_view> arguments;
        R request;
        // Also empty when the rejected argument is itself empty, so only the request tells the
        // last row from a valid one.
        std::string offending;
    } cases[] = {
        {{}, R::run, ""},
        {{"--help"}, R::help, ""},
        {{"-h"}, R::help, ""},
        {{"--version"}, R::version, ""},
        {{"-v"}, R::version, ""},
        {{"--version", "--help"}, R::version, ""},
        {{"--history"}, R::history, ""},
        {{"--menu"}, R::menu, ""},
        {{"--menu", "--history"}, R::menu, ""},
        {{"--history", "--version"}, R::version, ""},
        {{"--history", "--bogus"}, R::invalid, "--bogus"},
        {{"--histor"}, R::invalid, "--histor"},
        {{"--help", "--bogus"}, R::invalid, "--bogus"},
        {{"--Help"}, R::invalid, "--Help"},
        {{"-platform"}, R::invalid, "-platform"},
        {{"history.json"}, R::invalid, "history.json"},
        {{""}, R::invalid, ""},
    };
    for (const auto& row : cases) {
        const CommandLine::Parsed parsed = CommandLine::parse(row.arguments);
        // The row without arguments has no front(), and calling it on an empty vector is
        // undefined.
        EXPECT_EQ(parsed.request, row.request) << (row.arguments.empty() ? "(none)" : row.arguments.front());
        EXPECT_EQ(parsed.offending, row.offending);
    }
}

TEST(CommandLine, TheUsageNamesTheOptionsTheBusInterfaceAndTheFiles)
{
    const std::string usage = CommandLine::usage();
    for (const char* part :
        {"--help", "--version", "org.clipmara.Clipmara", "/Clipmara", "Mode", "ShowHistory()", "ShowMenu()", "Quit()",
            "--history", "--menu", "history.json", "Clipmara.conf", "autostart/clipmara.desktop", "clipmara.lock"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    EXPECT_TRUE(CommandLine::version().starts_with("clipmara "));
    EXPECT_TRUE(CommandLine::version().ends_with("\n"));
}

}  // namespace
