#include "ui/panel/FloatingPanelController.h"

#include "actions/ActionExecutor.h"
#include "app/ClipboardWriter.h"
#include "app/PanelPlacement.h"
#include "localization/CurrentLanguage.h"
#include "localization/PanelTexts.h"
#include "ui/panel/CardBackdrop.h"
#include "ui/panel/FloatingPanelView.h"
#include "ui/panel/PanelStyle.h"
#include "ports/ActiveWindow.h"
#include "ports/PanelInput.h"
#include "ports/WorkArea.h"

#include <QApplication>
#include <QCursor>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <malloc.h>

#include <cmath>
#include <vector>

namespace clipmara {

namespace {

// The desktop's ease-out and ease-in timing curves.
QEasingCurve bezier(QPointF first, QPointF second)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(first, second, QPointF(1, 1));
    return curve;
}

ScreenRect toRect(const QRect& rect)
{
    return {static_cast<double>(rect.x()), static_cast<double>(rect.y()), static_cast<double>(rect.width()),
        static_cast<double>(rect.height())};
}

// The usable area of the screen under the point, in the same coordinates (y up). The screen is
// found in Qt's own coordinates, where the pointer's pixel row lies inside exactly one screen.
std::optional<ScreenRect> visibleFrame(
    ScreenPoint point, const DesktopCoordinates& desktop, const WorkArea::Facts& facts)
{
    std::vector<PanelPlacement::Screen> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const ScreenRect geometry = toRect(screen->geometry());
        const ScreenRect usable =
            PanelPlacement::usableArea(toRect(screen->availableGeometry()), facts.workArea, facts.docks);
        screens.push_back({geometry, usable});
    }
    const auto screen = PanelPlacement::screenAt(screens, desktop.flip(point));
    return screen ? std::optional<ScreenRect>(desktop.flip(screen->availableGeometry)) : std::nullopt;
}

// Beside the pointer on its screen; a fixed place on the primary screen's usable area.
ScreenRect frameFor(PanelSpot spot, PanelSize size, const DesktopCoordinates& desktop, const WorkArea::Facts& facts)
{
    if (spot.anchor == PanelAnchor::pointer)
        return PanelPlacement::calculatePanelFrame(spot.point, size, visibleFrame(spot.point, desktop, facts));
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QPoint middle = primary ? primary->geometry().center() : QPoint();
    const ScreenPoint onPrimary =
        desktop.flip(ScreenPoint{static_cast<double>(middle.x()), static_cast<double>(middle.y())});
    const std::optional<ScreenRect> area = visibleFrame(onPrimary, desktop, facts);
    return PanelPlacement::anchoredFrame(spot.anchor, size, area.value_or(ScreenRect{0, 0, size.width, size.height}));
}

QWidget* makeWindow()
{
    auto* window = new QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
            Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint);
    window->setObjectName(QStringLiteral("ClipmaraPanel"));
    window->setWindowTitle(QStringLiteral("Clipmara Action Panel"));
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_X11DoNotAcceptFocus);
    window->setAttribute(Qt::WA_X11NetWmWindowTypeNotification);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFocusPolicy(Qt::NoFocus);
    return window;
}

// Builds a panel once where nobody sees it and makes the card's backdrop, so that the fonts, the
// styles and the code of a panel are loaded before the first real one, which then shows at once.
// Painting it too kept most of a megabyte resident for a few milliseconds. The CJK fallback font is
// large (megabytes resident): it is loaded ahead only for a Chinese or Japanese interface, else
// with the first text that needs it.
void warmUp()
{
    const LanguageCode language = CurrentLanguage::language();
    const bool cjk = language == LanguageCode::chinese || language == LanguageCode::japanese;
    const DetectedContent sample = DetectedContent::richHTML(cjk ? "Clipmara 剪贴板 クリップ" : "Clipmara", "");
    {
        const FloatingPanelView view(sample, nullptr, nullptr, CuewiseAction::actions(sample));
        CardBackdrop::prepare();
    }
    // The start-up's passing allocations are over: give their free pages back.
    malloc_trim(0);
}

}  // namespace

FloatingPanelController::FloatingPanelController(
    ClipboardWriter& writer, Workspace& workspace, Scheduler& scheduler, PanelDesktop desktop)
    : writer(writer),
      workspace(workspace),
      scheduler(scheduler),
      desktop(desktop)
{
    // The input only reports while a panel shows (armed in show, disarmed with the triggers).
    desktop.input.setHandlers({
        .escapePressed = lifetime.guard([this] { dismiss(); }),
        .returnPressed = lifetime.guard([this] {
            if (FloatingPanelView* shown = view())
                shown->pressReturn();
        }),
        .otherKeyPressed = lifetime.guard([this] { dismiss(); }),
        .buttonPressed = lifetime.guard([this] { clickedSomewhere(); }),
    });
    scheduler.post(lifetime.guard([] { warmUp(); }));
}

FloatingPanelController::~FloatingPanelController()
{
    removeEventMonitors();
    delete window;
}

FloatingPanelView* FloatingPanelController::view() const
{
    return window ? window->findChild<FloatingPanelView*>() : nullptr;
}

bool FloatingPanelController::triggersArmed() const
{
    return localEventMonitor || appSwitchObserver.has_value() || dismissTimer;
}

void FloatingPanelController::show(const DetectedContent& content, PanelSpot at, std::int64_t change)
{
    dismiss();

    QWidget* shown = makeWindow();
    auto* layout = new QVBoxLayout(shown);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* panelView = new FloatingPanelView(content,
        lifetime.guard([this, content, change](CuewiseAction action) { perform(action, content, change); }),
        lifetime.guard([this] { dismiss(); }), CuewiseAction::actions(content), shown);
    layout->addWidget(panelView);
    if (desktop.othersInputUnseen)
        panelView->card()->setToolTip(QString::fromStdString(L10n::panelClosingTip()));
    shown->setAccessibleName(panelView->accessibleName());
    shown->setAccessibleDescription(panelView->accessibleDescription());
    layout->activate();

    // The card follows its content's height; placing it by that height keeps all of it on screen.
    const QSize windowSize = panelView->sizeHint();
    const QMargins margins = PanelStyle::shadowMargins;
    const PanelSize cardSize{static_cast<double>(windowSize.width() - margins.left() - margins.right()),
        static_cast<double>(windowSize.height() - margins.top() - margins.bottom())};
    const DesktopCoordinates coordinates = desktop.workArea.coordinates();
    const ScreenRect frame = coordinates.flip(frameFor(at, cardSize, coordinates, desktop.workArea.read()));
    shown->setGeometry(static_cast<int>(std::lround(frame.x)) - margins.left(),
        static_cast<int>(std::lround(frame.y)) - margins.top(), windowSize.width(), windowSize.height());

    // Without a compositor the transparent margins would show black: cut the window to the card.
    if (!desktop.workArea.composited()) {
        QPainterPath card;
        card.addRoundedRect(QRectF(QPointF(margins.left(), margins.top()), QSizeF(cardSize.width, cardSize.height)),
            PanelStyle::cornerRadius, PanelStyle::cornerRadius);
        shown->setMask(QRegion(card.toFillPolygon().toPolygon()));
    }
    shown->setWindowOpacity(0);
    shown->show();
    auto* fadeIn = new QPropertyAnimation(shown, "windowOpacity", shown);
    fadeIn->setDuration(fadeInMilliseconds);
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    fadeIn->setEasingCurve(bezier(QPointF(0, 0), QPointF(0.58, 1)));
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);

    ++shownPanel;
    pointerProven = !desktop.hoverNeedsMotion;
    pointerAtShow = QCursor::pos();
    qApp->installEventFilter(this);
    localEventMonitor = true;
    desktop.input.arm();
    startDismissTimer();
    appSwitchObserver = desktop.activeWindow.changes().subscribe(lifetime.guard([this] { postDismiss(); }));
    window = shown;
}

void FloatingPanelController::startDismissTimer()
{
    dismissTimer = scheduler.once(autoDismiss, lifetime.guard([this] { postDismiss(); }));
}

void FloatingPanelController::postDismiss()
{
    scheduler.post(lifetime.guard([this, panel = shownPanel] {
        if (panel == shownPanel)
            dismiss();
    }));
}

void FloatingPanelController::pointerOnCard(bool on)
{
    // A leave without an arrival that counted (a stale one) changes nothing: the timer runs on.
    if (on == hovering)
        return;
    hovering = on;
    if (on)
        dismissTimer.reset();
    else
        startDismissTimer();
    // The keyboard is the panel's only while the pointer is on it, and only for a key it can use.
    const FloatingPanelView* shown = view();
    desktop.input.holdReturn(on && shown && shown->actions().size() == 1);
}

void FloatingPanelController::clickedSomewhere()
{
    // A click on the card is the card's own (its buttons, its close button).
    const FloatingPanelView* shown = view();
    const QWidget* card = shown ? shown->card() : nullptr;
    if (!card || !card->rect().contains(card->mapFromGlobal(QCursor::pos())))
        dismiss();
}

void FloatingPanelController::removeEventMonitors()
{
    if (localEventMonitor) {
        qApp->removeEventFilter(this);
        localEventMonitor = false;
    }
    desktop.input.disarm();
    hovering = false;
    if (appSwitchObserver) {
        desktop.activeWindow.changes().unsubscribe(*appSwitchObserver);
        appSwitchObserver.reset();
    }
    dismissTimer.reset();
}

void FloatingPanelController::dismiss()
{
    removeEventMonitors();
    if (!window)
        return;
    QWidget* leaving = window;
    window = nullptr;
    leaving->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QPropertyAnimation* fadeIn : leaving->findChildren<QPropertyAnimation*>(Qt::FindDirectChildrenOnly))
        fadeIn->stop();
    auto* fadeOut = new QPropertyAnimation(leaving, "windowOpacity", leaving);
    fadeOut->setDuration(fadeOutMilliseconds);
    fadeOut->setEndValue(0.0);
    fadeOut->setEasingCurve(bezier(QPointF(0.42, 0), QPointF(1, 1)));
    connect(fadeOut, &QAbstractAnimation::finished, leaving, &QWidget::close);
    fadeOut->start(QAbstractAnimation::DeleteWhenStopped);
}

void FloatingPanelController::perform(CuewiseAction action, const DetectedContent& content, std::int64_t change)
{
    dismiss();
    // A link is reported when the desktop has answered for it.
    const auto writeText = [this, change](std::string_view text) { writer.write(text, change); };
    ActionExecutor::execute(
        action, content, writeText, workspace, lifetime.guard([this, action](ActionOutcome outcome) {
            if (onActionExecuted)
                onActionExecuted(action, outcome);
        }));
}

bool FloatingPanelController::inPanel(QObject* watched) const
{
    if (!window)
        return false;
    if (const auto* widget = qobject_cast<const QWidget*>(watched))
        return widget->window() == window;
    return watched == static_cast<QObject*>(window->windowHandle());
}

bool FloatingPanelController::awaitMotion(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::HoverEnter:
        // Not believed: the pointer may have been elsewhere for long.
        return true;
    case QEvent::MouseMove:
    case QEvent::HoverMove: {
        const QPoint at = event->type() == QEvent::MouseMove
            ? static_cast<QMouseEvent*>(event)->globalPosition().toPoint()
            : QCursor::pos();
        if (at == pointerAtShow)
            return false;
        pointerProven = true;
        if (FloatingPanelView* shown = view()) {
            const QWidget* card = shown->card();
            shown->hoverAt(at);
            pointerOnCard(card->rect().contains(card->mapFromGlobal(at)));
        }
        return false;
    }
    default:
        return false;
    }
}

bool FloatingPanelController::eventFilter(QObject* watched, QEvent* event)
{
    if (!pointerProven && localEventMonitor && inPanel(watched) && awaitMotion(event))
        return true;
    // The pointer resting on the card holds the panel: the timer stops, and runs its five seconds
    // afresh once the pointer leaves.
    if ((event->type() == QEvent::Enter || event->type() == QEvent::Leave) && localEventMonitor && pointerProven) {
        const FloatingPanelView* shown = view();
        if (shown && watched == shown->card())
            pointerOnCard(event->type() == QEvent::Enter);
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        dismiss();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace clipmara
