#pragma once

#include "app/ClipboardWriter.h"
#include "app/CopyBackNote.h"
#include "detection/DetectorRegistry.h"
#include "history/HistoryStore.h"
#include "localization/LanguageManager.h"
#include "platform/linux/EnvironmentLanguages.h"
#include "platform/linux/ShowChannel.h"
#include "platform/linux/XdgAutostart.h"
#include "platform/qt/DesktopNotifier.h"
#include "platform/qt/DesktopWorkspace.h"
#include "platform/qt/ProcessRelauncher.h"
#include "platform/desktops/DesktopSession.h"
#include "platform/desktops/SessionPointer.h"
#include "platform/qt/QtScheduler.h"
#include "platform/qt/SettingsPreferences.h"
#include "platform/x11/X11ActiveWindow.h"
#include "platform/x11/X11PanelInput.h"

#include <QObject>

#include <memory>

namespace clipmara {

class ActionPanel;
class Clipboard;
class ClipmaraViewModel;
class DBusService;
class GlobalShortcut;
class HistoryWindowController;
class PasteTarget;
class HistoryWindowModel;
class MenuModel;
class SingleInstance;
class SwayWindows;
class TrayIcon;
class UnixSignals;
class WorkArea;

// The running application, and the one place that says what owns what: the desktop services, the
// language manager, the history, the detectors, the one view model, the panel, the tray icon and the
// scripting interface, built once at start and kept until the process ends. Each part is handed
// what it needs.
class ClipmaraApp final : public QObject {
    Q_OBJECT
public:
    ClipmaraApp(Clipboard& clipboard, SingleInstance& instance);
    ~ClipmaraApp() override;

    // The last launch steps: the banner, the tray icon shown.
    void finishLaunching();

    ClipmaraViewModel& viewModel() { return *model; }
    void showHistory();
    void showMenu();
    // What a further start (or this one's command line) asked to see.
    void showRequested(ShowChannel::Request request);
    void quit();
    // At the very end: what was recorded is on disk.
    void flushHistory() { historyStore.flush(); }

private:
    Clipboard& clipboard;
    const DesktopSession session;
    SessionPointer pointer;
    QtScheduler scheduler;
    SettingsPreferences preferences;
    XdgAutostart loginItem;
    DesktopWorkspace workspace;
    EnvironmentLanguages systemLanguages;
    ProcessRelauncher relauncher;
    DesktopNotifier notifier;  // the tray icon's message where no notification service answers
    LanguageManager languages;
    HistoryStore historyStore;
    ClipboardWriter writer;
    // The history window's last copy-back, for the view model to know it when it arrives.
    CopyBackNote copyBacks;
    const DetectorRegistry detectors;
    // The desktop as the panel and the history's paste need it.
    X11ActiveWindow activeWindow;
    std::unique_ptr<WorkArea> workArea;
    std::unique_ptr<SwayWindows> swayWindows;  // on sway: puts the menu window where it belongs
    X11PanelInput panelInput;
    std::unique_ptr<ActionPanel> panel;
    std::unique_ptr<ClipmaraViewModel> model;
    std::unique_ptr<PasteTarget> pasteTarget;
    std::unique_ptr<HistoryWindowModel> historyWindow;
    std::unique_ptr<HistoryWindowController> history;
    std::unique_ptr<GlobalShortcut> historyShortcut;
    std::unique_ptr<MenuModel> menu;
    std::unique_ptr<TrayIcon> tray;
    std::unique_ptr<DBusService> service;
    std::unique_ptr<UnixSignals> unixSignals;
};

}  // namespace clipmara
