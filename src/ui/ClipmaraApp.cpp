/*
 * Wires the application together and owns its parts for as long as it runs. The constructor hands
 * its own services to the language manager, then builds the panel, the view model that uses the
 * panel, and the signal and bus front ends that call back into this object. The tray icon comes
 * later, in finishLaunching, so code that needs it checks for it first. Signals, bus and tray all
 * end the program through the same quit.
 */
#include "ui/ClipmaraApp.h"

#include "app/ClipmaraViewModel.h"
#include "app/StartUp.h"
#include "detection/DetectorRegistry.h"
#include "history/HistoryStore.h"
#include "localization/LanguageManager.h"
#include "ui/DBusService.h"
#include "ui/SingleInstance.h"
#include "ui/TrayIcon.h"
#include "ui/UnixSignals.h"
#include "ui/panel/FloatingPanelController.h"

#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QMenu>

#include <iostream>

namespace clipmara {

namespace {

// An unset variable gives nullopt, one set to nothing gives an empty string. The name is copied
// because getenv needs a terminated string, which a string_view does not promise.
std::optional<std::string> environmentValue(std::string_view name)
{
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

ClipmaraApp::ClipmaraApp(Clipboard& clipboard, SingleInstance& instance)
    : clipboard(clipboard),
      loginItem(QCoreApplication::applicationFilePath().toStdString(), environmentValue),
      relauncher([&instance] { instance.release(); })
{
    // The manager receives pointers to members of this object, so they must stay alive while it
    // may use them.
    LanguageManager::useServices({&preferences, &systemLanguages, &relauncher});
    panel = std::make_unique<FloatingPanelController>(clipboard, workspace, scheduler);
    // The model takes the panel by reference, so the panel has to exist before this line.
    model = std::make_unique<ClipmaraViewModel>(
        ClipmaraViewModel::Services{clipboard, scheduler, pointer, preferences, loginItem, std::cout},
        DetectorRegistry::shared(), *panel, HistoryStore::shared());
    unixSignals = std::make_unique<UnixSignals>([this] { quit(); });
    service = std::make_unique<DBusService>(*model, DBusService::Commands{[this] { showHistory(); }, [this] { quit(); }});
    if (instance.usesBus())
        QDBusConnection::sessionBus().registerVirtualObject(QString::fromLatin1(DBusService::objectPath), service.get());
}

ClipmaraApp::~ClipmaraApp()
{
    // The destructor body runs before the members are destroyed, so the path is off the bus while
    // the service still exists.
    QDBusConnection::sessionBus().unregisterObject(QString::fromLatin1(DBusService::objectPath));
}

void ClipmaraApp::finishLaunching()
{
    StartUp::finishLaunching(DetectorRegistry::shared(), std::cout);
    tray = std::make_unique<TrayIcon>(*model, [this] { quit(); });
    tray->icon().show();
}

void ClipmaraApp::showHistory()
{
    // Until the history window exists, the tray's menu is what there is to show.
    if (tray && tray->icon().contextMenu())
        tray->icon().contextMenu()->popup(QCursor::pos());
}

void ClipmaraApp::quit()
{
    // quit() below only asks the event loop to end and then returns, so the panel is closed here
    // first.
    if (panel)
        panel->dismiss();
    QCoreApplication::quit();
}

}  // namespace clipmara
