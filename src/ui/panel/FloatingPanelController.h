#pragma once

#include "app/ActionPanel.h"
#include "base/ChangeNotifier.h"
#include "base/Lifetime.h"
#include "ports/Scheduler.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <memory>
#include <optional>

class QWidget;

namespace clipmara {

class ActiveWindow;
class ClipboardWriter;
class FloatingPanelView;
class PanelInput;
class WorkArea;
class Workspace;

// What the panel needs of the desktop it shows on.
struct PanelDesktop {
    WorkArea& workArea;
    ActiveWindow& activeWindow;
    PanelInput& input;
    // Whether the pointer's arrival may be stale: Xwayland keeps the last position it saw over an
    // X11 window and reports a window mapped there as entered. Then only motion over the panel
    // after it showed counts as the pointer resting on it.
    bool hoverNeedsMotion = false;
    // Whether keys and clicks meant for other programs go unseen (Wayland): then the panel's tooltip
    // says what closes it there.
    bool othersInputUnseen = false;
};

// Shows the action panel beside the pointer: a frameless, translucent, always-on-top window that
// never takes the keyboard focus and never activates Clipmara. It fades in, and fades out again on
// Escape (taken from the desktop on X11 while the panel shows, so it never reaches the program the
// user types in), on any other key press or a click outside it (both still reach their program),
// after five seconds, when another window becomes active, on its close button, on a chosen action
// or when the next panel replaces it. While the pointer rests on the card (where its arrival may be
// stale, only once it moved over the panel), the timer waits and Return runs the single action. A
// chosen action runs through the action executor, then the owner hears of it.
class FloatingPanelController final : public QObject, public ActionPanel {
    Q_OBJECT
public:
    FloatingPanelController(ClipboardWriter& writer, Workspace& workspace, Scheduler& scheduler, PanelDesktop desktop);
    ~FloatingPanelController() override;

    void show(const DetectedContent& content, PanelSpot at, std::int64_t change) override;
    void dismiss() override;
    void setOnActionExecuted(ActionHandler handler) override { onActionExecuted = std::move(handler); }

    // The window being shown, or null (also while the last one fades out).
    QWidget* panel() const { return window; }
    FloatingPanelView* view() const;
    // Whether Escape, the timer and the activation observer are armed.
    bool triggersArmed() const;
    // Whether the five-second timer runs (it stops while the pointer is on the card).
    bool dismissTimerRunning() const { return dismissTimer != nullptr; }

    static constexpr int fadeInMilliseconds = 200;
    static constexpr int fadeOutMilliseconds = 150;
    static constexpr Scheduler::Interval autoDismiss{5000};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void removeEventMonitors();
    void startDismissTimer();
    // Hands the dismissal to the main loop; it does nothing once another panel has replaced this one.
    void postDismiss();
    void pointerOnCard(bool on);
    // Whether the event is the panel's window's or one of its widgets'.
    bool inPanel(QObject* watched) const;
    // Until the pointer is proven on the panel: its arrival is not believed, its first motion is.
    bool awaitMotion(QEvent* event);
    void clickedSomewhere();
    void perform(CuewiseAction action, const DetectedContent& content, std::int64_t change);

    ClipboardWriter& writer;
    Workspace& workspace;
    Scheduler& scheduler;
    QPointer<QWidget> window;
    bool localEventMonitor = false;
    PanelDesktop desktop;
    std::optional<ChangeNotifier::Token> appSwitchObserver;
    std::unique_ptr<Timer> dismissTimer;
    // Which panel is shown: the count of panels shown so far.
    std::uint64_t shownPanel = 0;
    bool hovering = false;
    bool pointerProven = true;
    QPoint pointerAtShow;
    ActionHandler onActionExecuted;
    Lifetime lifetime;
};

}  // namespace clipmara
