/*
 * Turns the program's arguments into a single request and builds the help and version texts. parse
 * looks each argument up in one table of spellings and keeps the request with the greatest weight.
 * An argument it does not know ends the parsing at once. The functions only return values, so
 * printing, exiting and opening windows are left to the caller.
 */
#include "app/CommandLine.h"

namespace clipmara::CommandLine {

namespace {

struct Option {
    std::string_view name;
    Request request;
};

// Names are matched whole, so "--help=x" or "-hv" is not understood. An entry with
// Request::invalid would look like no match to parse.
constexpr Option options[] = {
    {"--help", Request::help},
    {"-h", Request::help},
    {"--version", Request::version},
    {"-v", Request::version},
    {"--history", Request::history},
    {"--menu", Request::menu},
};

// --help and --version answer without running anything, so they win over the windows.
int weight(Request request)
{
    // The weights are 2 for help and version, 1 for a window and 0 for run. parse returns before
    // weighing an invalid request.
    return request == Request::help || request == Request::version ? 2 : request == Request::run ? 0 : 1;
}

}  // namespace

Parsed parse(std::span<const std::string_view> arguments)
{
    // Starts as run, the result without arguments. For "--menu --help --version" the weight goes
    // from 0 to 1 to 2, and --version cannot replace the equal --help. "--help --bogus" is still
    // invalid, because the loop reads on after a match.
    Parsed parsed;
    for (const std::string_view argument : arguments) {
        Request found = Request::invalid;
        for (const Option& option : options) {
            if (option.name == argument)
                found = option.request;
        }
        if (found == Request::invalid)
            return {Request::invalid, std::string(argument)};
        // The first of --help and --version wins, as with most tools; then the first window named.
        if (weight(found) > weight(parsed.request))
            parsed.request = found;
    }
    return parsed;
}

std::string usage()
{
    return "Usage: clipmara [--history | --menu | --help | --version]\n"
           "\n"
           "Clipboard assistant for the Linux desktop: lives in the system tray and watches the clipboard.\n"
           "Started again while it runs, it asks the running Clipmara to show its history (its menu where\n"
           "no system tray holds the icon) and exits.\n"
           "\n"
           "Options:\n"
           "  --history        open the history window (of the running Clipmara, or start Clipmara)\n"
           "  --menu           show the menu window: mode, language, history, Help, About, Quit\n"
           "  -h, --help       print this help and exit\n"
           "  -v, --version    print the version and exit\n"
           "\n"
           "D-Bus interface (session bus):\n"
           "  name org.clipmara.Clipmara, object /Clipmara, interface org.clipmara.Clipmara\n"
           "  property Mode (read/write): \"disabled\", \"plainText\" or \"cuewise\"\n"
           "  methods ShowHistory(), ShowMenu() and Quit()\n"
           "\n"
           "Files:\n"
           "  $XDG_DATA_HOME/Clipmara/history.json       the history (default ~/.local/share)\n"
           "  $XDG_CONFIG_HOME/Clipmara/Clipmara.conf    settings and window frames (default ~/.config)\n"
           "  $XDG_CONFIG_HOME/autostart/clipmara.desktop present while \"Launch at Login\" is on\n"
           "  $XDG_RUNTIME_DIR/clipmara.lock, clipmara.socket\n"
           "                                             one Clipmara per user and runtime directory\n";
}

std::string version()
{
    // CLIPMARA_VERSION must expand to a string literal, since it is joined to its neighbours at
    // compile time.
    return "clipmara " CLIPMARA_VERSION "\n";
}

}  // namespace clipmara::CommandLine
