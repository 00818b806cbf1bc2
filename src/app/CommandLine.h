#pragma once

#include <span>
#include <string>
#include <string_view>

namespace clipmara {

// What the command line asks for. Clipmara takes no arguments beyond the options below; anything
// else is a mistake, reported with the usage and status 2 rather than ignored.
namespace CommandLine {

// run: start, or ask the running Clipmara to show itself. history, menu: the same, and that window
// opens (at once after a start).
enum class Request { run, history, menu, help, version, invalid };

struct Parsed {
    Request request = Request::run;
    // For `invalid`: the argument that was not understood.
    std::string offending;
};

// The arguments after the program name.
Parsed parse(std::span<const std::string_view> arguments);

// What --help prints: the options, the D-Bus interface and the files Clipmara uses.
std::string usage();
// What --version prints: "clipmara <version>".
std::string version();

}  // namespace CommandLine

}  // namespace clipmara
