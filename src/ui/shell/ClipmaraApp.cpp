#include "ui/shell/ClipmaraApp.h"

#include "app/ClipmaraViewModel.h"
#include "app/HistoryWindowModel.h"
#include "app/MenuModel.h"
#include "app/StartUp.h"
#include "base/Log.h"
#include "detection/ServiceSettings.h"
#include "detectors/StartupDetectors.h"
#include "localization/DetectionTexts.h"
#include "ports/SettingKeys.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/QtTranslations.h"
#include "ui/history/HistoryWindowController.h"
#include "platform/desktops/SessionPaste.h"
#include "ports/PasteTarget.h"
#include "ui/menu/MenuWindow.h"
#include "ui/panel/FloatingPanelController.h"
#include "platform/qt/DBusService.h"
#include "ui/shell/NoTray.h"
#include "platform/qt/SingleInstance.h"
#include "ui/shell/TrayIcon.h"
#include "ui/shell/UnixSignals.h"
#include "platform/desktops/HistoryShortcut.h"
#include "platform/desktops/SessionWorkArea.h"
#include "platform/desktops/wlroots/SwayWindows.h"

#include <QApplication>

#include <iostream>

namespace clipmara {

namespace {

// Copies the name first, since getenv needs a terminated string and a string_view need not be one.
// An unset variable gives nullopt, one set to nothing an empty string.
std::optional<std::string> environmentValue(std::string_view name)
{
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

ClipmaraApp::ClipmaraApp(Clipboard& clipboard, SingleInstance& instance)
    : clipboard(clipboard),
      session(DesktopSession::current()),
      pointer(SessionPointer::choose(session)),
      loginItem(QCoreApplication::applicationFilePath().toStdString(), environmentValue),
      notifier([this](const QString& summary, const QString& body) {
          if (tray)
              tray->icon().showMessage(summary, body);
      }),
      languages({preferences, systemLanguages, relauncher}),
      // Entries record the kind's label in the language of the moment, as the file always held.
      historyStore(HistoryLocation::forCurrentUser(), HistoryTime::now,
          [](ContentKind kind) { return L10n::Detected::text(kind); }),
      writer(clipboard),
      detectors(makeStartupDetectors()),
      workArea(SessionWorkArea::choose(session, environmentValue))
{
    if (session.wayland && session.family == DesktopSession::Family::sway)
        if (const auto socket = environmentValue("SWAYSOCK"); socket && !socket->empty())
            swayWindows = std::make_unique<SwayWindows>(*socket);
    if (pointer.source.empty())
        Log::info(Log::Area::desktop,
            "this Wayland desktop does not tell where the pointer is: panels show at the bottom right "
            "of the screen (the setting panelPlacement chooses where)");
    // The code hosts and the map service the user named, for every link built from now on.
    // What the store learns on its own threads (the history taken over from another session, a
    // journal folded in) is taken in on this one, so the windows show it.
    historyStore.onBackgroundChange([this] {
        QMetaObject::invokeMethod(
            this, [this] { historyStore.refresh(); }, Qt::QueuedConnection);
    });
    ServiceSettings::setCurrent(ServiceSettings::load(preferences));
    QStringList storedLanguages;
    for (const std::string& code :
        preferences.stringList(SettingKeys::platformLanguages).value_or(std::vector<std::string>{}))
        storedLanguages << QString::fromStdString(code);
    QtTranslations::install(*QCoreApplication::instance(), storedLanguages);
    panel = std::make_unique<FloatingPanelController>(writer, workspace, scheduler,
        PanelDesktop{*workArea, activeWindow, panelInput, session.wayland, session.wayland});
    model = std::make_unique<ClipmaraViewModel>(ClipmaraViewModel::Services{clipboard, writer, scheduler,
                                                    *pointer.pointer, preferences, loginItem, std::cout, notifier},
        detectors, *panel, historyStore, &copyBacks);
    pasteTarget = SessionPaste::choose(session, preferences, activeWindow);
    historyWindow = std::make_unique<HistoryWindowModel>(historyStore, writer, pasteTarget.get(), &copyBacks);
    history = std::make_unique<HistoryWindowController>(*historyWindow, preferences);
    unixSignals = std::make_unique<UnixSignals>([this] { quit(); });
    service = std::make_unique<DBusService>(model->changes(),
        DBusService::Commands{[this] { return model->mode(); }, [this](PasteMode mode) { model->selectMode(mode); },
            [this] { showHistory(); }, [this] { showMenu(); }, [this] { quit(); }});
    if (instance.usesBus())
        service->registerOnSessionBus();
    instance.listenForShowRequests([this](ShowChannel::Request request) { showRequested(request); });
}

ClipmaraApp::~ClipmaraApp() = default;

void ClipmaraApp::finishLaunching()
{
    StartUp::writeBanner(std::cout);
    historyShortcut = std::make_unique<HistoryShortcut>(preferences, session);
    const GlobalShortcut::State keys = historyShortcut->state();
    menu = std::make_unique<MenuModel>(*model, languages,
        MenuCommands{[this] { history->toggle(); },
            [this] { Dialogs::showHelpDialog(QString::fromStdString(historyShortcut->state().keys), session.wayland); },
            Dialogs::showAboutDialog, [this] { quit(); }, keys.keys, keys.available, keys.advice, keys.known,
            SettingsPreferences::defaultFile().toStdString()});
    historyShortcut->setHandlers([this] { showHistory(); },
        [this] {
            const GlobalShortcut::State now = historyShortcut->state();
            menu->setHistoryShortcut(now.keys, now.available, now.advice, now.known);
        });
    std::function<void(QWidget&, QPoint)> placeWindow;
    if (swayWindows)
        placeWindow = [this](QWidget& window, QPoint at) {
            swayWindows->place(static_cast<std::uint32_t>(window.winId()), at);
        };
    tray = std::make_unique<TrayIcon>(*menu, TrayDesktop{*pointer.pointer, *workArea, std::move(placeWindow)});
    tray->icon().show();
    if (NoTray::isTrayMissing())
        NoTray::announce(tray->menuWindow(), notifier);
}

// A further start: the window it named; else, where no tray holds the icon, the menu is the only way
// to the mode, the language, Help, About and Quit, so that is what shows.
void ClipmaraApp::showRequested(ShowChannel::Request request)
{
    // A `menu` request opens the menu with or without a tray; only `show` depends on the tray.
    if (request == ShowChannel::Request::menu || (request == ShowChannel::Request::show && NoTray::isTrayMissing()))
        showMenu();
    else
        showHistory();
}

void ClipmaraApp::showMenu()
{
    if (!tray)
        return;
    if (NoTray::isTrayMissing())
        NoTray::showMenu(tray->menuWindow());
    else
        tray->openMenu();
}

void ClipmaraApp::showHistory()
{
    history->show();
}

void ClipmaraApp::quit()
{
    if (panel)
        panel->dismiss();
    QCoreApplication::quit();
}

}  // namespace clipmara
