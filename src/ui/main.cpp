/*
 * Starts the program in a fixed order: check the display, wait for a predecessor, create the Qt
 * application, claim the single instance, then run the event loop. A failed display check exits
 * with 1; a failed claim asks the running instance to show itself and exits with 0.
 */
#include "platform/qt/ProcessRelauncher.h"
#include "platform/qt/QtClipboard.h"
#include "history/HistoryStore.h"
#include "ui/ClipmaraApp.h"
#include "ui/SingleInstance.h"

#include <QApplication>

#include <xcb/xcb.h>

#include <clocale>
#include <cstdlib>
#include <iostream>

namespace {

// Qt aborts when it cannot reach the display; say so in one line instead. On Wayland the windows
// run through Xwayland, since the panel must sit at the pointer.
bool displayAvailable()
{
    // A platform the user has set is kept; anything other than exactly "xcb" skips the probe.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        return true;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool usable = xcb_connection_has_error(connection) == 0;
    // Needed after a failure too: xcb_connect() returns a connection object even then.
    xcb_disconnect(connection);
    return usable;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace clipmara;
    if (!displayAvailable()) {
        const char* display = std::getenv("DISPLAY");
        std::cerr << "clipmara: cannot open the X display " << (display && *display ? display : "(DISPLAY is not set)")
                  << "; Clipmara needs a graphical desktop session" << std::endl;
        return 1;
    }
    ProcessRelauncher::waitForPredecessor();

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Clipmara"));
    QApplication::setOrganizationName(QStringLiteral("Clipmara"));
    QApplication::setDesktopFileName(QStringLiteral("clipmara"));
    // Without this, closing the last window would end the event loop.
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance;
    if (!instance.claim()) {
        std::cerr << "clipmara: already running; asked the running Clipmara to show itself" << std::endl;
        SingleInstance::askRunningInstanceToShow();
        return 0;
    }

    // Locals are destroyed in reverse order, so app goes before the clipboard and instance it was
    // given.
    QtClipboard clipboard;
    ClipmaraApp app(clipboard, instance);
    app.finishLaunching();
    const int status = QApplication::exec();
    return status;
}
