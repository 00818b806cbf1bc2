#include "app/CommandLine.h"
#include "base/Log.h"
#include "platform/linux/InstanceLock.h"
#include "platform/qt/ProcessRelauncher.h"
#include "platform/clipboard/LargeCopies.h"
#include "platform/desktops/SessionClipboard.h"
#include "platform/x11/XDisplay.h"
#include "ui/shell/ClipmaraApp.h"
#include "platform/qt/SingleInstance.h"

#include <QApplication>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace {

std::optional<std::string> environment(std::string_view name)
{
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

clipmara::CommandLine::Parsed parseCommandLine(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    return clipmara::CommandLine::parse(arguments);
}

// --help and --version answer without touching a running instance; a mistake gets the usage and 2.
std::optional<int> answerCommandLine(const clipmara::CommandLine::Parsed& parsed)
{
    using namespace clipmara;
    switch (parsed.request) {
    case CommandLine::Request::run:
    case CommandLine::Request::history:
    case CommandLine::Request::menu:
        return std::nullopt;
    case CommandLine::Request::help:
        std::cout << CommandLine::usage() << std::flush;
        return 0;
    case CommandLine::Request::version:
        std::cout << CommandLine::version() << std::flush;
        return 0;
    case CommandLine::Request::invalid:
        std::cerr << "clipmara: unknown option '" << parsed.offending << "'\n\n" << CommandLine::usage() << std::flush;
        return 2;
    }
    return 2;
}

// The panel must sit at the pointer, which Wayland forbids to clients: the windows are always X11
// windows (through Xwayland on a Wayland session), whatever the environment asks for.
void useX11Windows()
{
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    if (!asked.isEmpty() && asked != "xcb")
        clipmara::Log::warning(clipmara::Log::Area::start,
            "QT_QPA_PLATFORM=" + asked.toStdString() + " overridden: Clipmara's windows are X11 windows (xcb)");
    qputenv("QT_QPA_PLATFORM", "xcb");
}

clipmara::ShowChannel::Request windowAskedFor(clipmara::CommandLine::Request request)
{
    using clipmara::ShowChannel::Request;
    return request == clipmara::CommandLine::Request::history ? Request::history
        : request == clipmara::CommandLine::Request::menu     ? Request::menu
                                                              : Request::show;
}

// Another Clipmara owns this session: ask it to show itself and leave it alone.
int deferToTheRunningInstance(
    int argc, char** argv, const clipmara::InstanceLock& lock, clipmara::ShowChannel::Request request)
{
    QCoreApplication application(argc, argv);
    if (clipmara::SingleInstance::askRunningInstanceToShow(lock, request))
        clipmara::Log::info(clipmara::Log::Area::start, "already running; asked the running Clipmara to show itself");
    else
        clipmara::Log::warning(clipmara::Log::Area::start, "already running, but it did not answer");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace clipmara;
    std::signal(SIGXFSZ, SIG_IGN);  // past a file-size limit a write fails like on a full disk
    LargeCopies::mapLargeBlocksApart();
    // The hidden clipboard server comes first: no lock, no window, no usage.
    if (const std::optional<int> served = SessionClipboard::serveDetached(argc, argv))
        return *served;
    const CommandLine::Parsed parsed = parseCommandLine(argc, argv);
    if (const std::optional<int> answered = answerCommandLine(parsed))
        return *answered;
    const ShowChannel::Request window = windowAskedFor(parsed.request);
    useX11Windows();

    // Before anything else: which process is Clipmara here.
    InstanceLock lock(InstanceLock::runtimeDirectory(environment));
    if (!SingleInstance::claim(lock, ProcessRelauncher::isSuccessor()))
        return deferToTheRunningInstance(argc, argv, lock, window);

    if (!XDisplay::reachable()) {
        const char* display = std::getenv("DISPLAY");
        Log::error(Log::Area::start,
            std::string("cannot open the X display ") + (display && *display ? display : "(DISPLAY is not set)") +
                "; Clipmara needs a graphical desktop session");
        return 1;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Clipmara"));
    QApplication::setOrganizationName(QStringLiteral("Clipmara"));
    QApplication::setDesktopFileName(QStringLiteral("clipmara"));
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance(lock);
    if (!instance.claimBusName()) {
        Log::info(Log::Area::start, "another Clipmara owns the session bus name; asked it to show itself");
        SingleInstance::askRunningInstanceToShow(lock, window);
        return 0;
    }

    const std::unique_ptr<Clipboard> clipboard = SessionClipboard::connect();
    if (!clipboard)
        return 1;
    ClipmaraApp app(*clipboard, instance);
    app.finishLaunching();
    if (window != ShowChannel::Request::show)
        app.showRequested(window);
    const int status = QApplication::exec();
    // Quit, logout, relaunch and Ctrl-C all end here: what was recorded is on disk before the
    // process goes, and what we offer on the clipboard stays pasteable.
    app.flushHistory();
    clipboard->handOver();
    return status;
}
