#include "app/ClipboardWriter.h"
#include "ui/panel/ActionButton.h"
#include "platform/x11/X11WorkArea.h"
#include "ui/panel/FloatingPanelController.h"
#include "ui/panel/FloatingPanelView.h"
#include "ui/panel/PanelStyle.h"

#include "fakes/ManualScheduler.h"
#include "fakes/MemoryDesktop.h"
#include "fakes/MemoryClipboard.h"
#include "fakes/MemoryWorkspace.h"

#include "PanelFixtures.h"
#include "ScopedLanguage.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace clipmara;
using namespace std::chrono_literals;

namespace {

// A window of Clipmara's own that notes the keys that reach it.
class KeyRecorder final : public QWidget {
public:
    // Key codes in the order they arrived; a key swallowed on its way leaves no entry.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

class FloatingPanelControllerTest : public ::testing::Test {
protected:
    clipmara::testing::ScopedLanguage language{"english"};
    ManualScheduler scheduler;
    MemoryClipboard clipboard{scheduler};
    ClipboardWriter writer{clipboard};
    MemoryWorkspace workspace;
    // The screens are Qt's offscreen ones; the X11 facts are empty there.
    X11WorkArea workArea;
    MemoryActiveWindow activeWindow;
    MemoryPanelInput input;
    FloatingPanelController controller{writer, workspace, scheduler, {workArea, activeWindow, input}};
    // A repository link offers two actions: button 0 opens the browser and button 1 opens the
    // repository.
    const DetectedContent link = clipmara::testing::link("https://github.com/clipmara/clipmara");

    // A QPointer turns null when its widget is destroyed, so this waits for deletion and not
    // merely for hiding. It runs the event loop for up to two seconds and returns at once if the
    // widget has already gone.
    static bool closesSoon(QPointer<QWidget> window)
    {
        return QTest::qWaitFor([&] { return window.isNull(); }, 2000);
    }
};

TEST_F(FloatingPanelControllerTest, ShowsAWindowThatNeverTakesTheFocus)
{
    // The change count ties the panel to the clipboard state it was made from. A copy made
    // afterwards raises the count, and the panel's action then leaves the clipboard alone.
    controller.show(link, PanelSpot{PanelAnchor::pointer, {100, 300}}, clipboard.changeCount());
    QWidget* panel = controller.panel();
    // Must stop the test here, since the checks below dereference the panel.
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(panel->accessibleDescription(), QStringLiteral("URL: https://github.com/clipmara/clipmara"));
    // The offscreen platform activates every window it shows; that the keyboard stays with the
    // user's window is proven on a real X server by the end-to-end test.
    EXPECT_TRUE(controller.triggersArmed());
    // The window fades in on the event loop, so full opacity is awaited and not expected straight
    // after show.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->windowOpacity() == 1.0; }, 2000));
    controller.dismiss();
}

TEST_F(FloatingPanelControllerTest, PlacesTheCardBelowAndRightOfThePointerOnItsScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const double bottom = screen.y() + screen.height();
    // Pointer 100 in from the left and 100 down from the top, in coordinates growing upwards.
    controller.show(link, PanelSpot{PanelAnchor::pointer, {available.x() + 100.0, bottom - available.y() - 100}},
        clipboard.changeCount());
    const QRect card(controller.panel()->geometry().topLeft() +
            QPoint(PanelStyle::shadowMargins.left(), PanelStyle::shadowMargins.top()),
        controller.view()->card()->size());
    EXPECT_EQ(card.topLeft(), available.topLeft() + QPoint(116, 108));

    // Near the bottom-right corner it goes to the left and above.
    controller.show(link,
        PanelSpot{PanelAnchor::pointer,
            {available.x() + available.width() - 10.0, bottom - (available.y() + available.height() - 10.0)}},
        clipboard.changeCount());
    const QRect corner(controller.panel()->geometry().topLeft() +
            QPoint(PanelStyle::shadowMargins.left(), PanelStyle::shadowMargins.top()),
        controller.view()->card()->size());
    EXPECT_EQ(corner.right() + 1, available.x() + available.width() - 10 - 16);
    EXPECT_EQ(corner.bottom() + 1, available.y() + available.height() - 10 - 16);
    controller.dismiss();
}

TEST_F(FloatingPanelControllerTest, AFixedPlaceIsACornerOfThePrimaryScreensFreeArea)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const auto card = [this] {
        return QRect(controller.panel()->geometry().topLeft() +
                QPoint(PanelStyle::shadowMargins.left(), PanelStyle::shadowMargins.top()),
            controller.view()->card()->size());
    };
    controller.show(link, PanelSpot{PanelAnchor::topRight, {}}, clipboard.changeCount());
    EXPECT_EQ(card().topRight(), available.topRight() + QPoint(-16, 16));
    controller.show(link, PanelSpot{PanelAnchor::bottomRight, {}}, clipboard.changeCount());
    EXPECT_EQ(card().bottomRight(), available.bottomRight() + QPoint(-16, -16));
    controller.show(link, PanelSpot{PanelAnchor::bottomCenter, {}}, clipboard.changeCount());
    EXPECT_LE(std::abs(card().center().x() - available.center().x()), 1);
    EXPECT_EQ(card().bottom(), available.bottom() - 16);
    controller.dismiss();
}

TEST_F(FloatingPanelControllerTest, EscapeDeliveredToClipmaraDismissesAndIsSwallowed)
{
    KeyRecorder other;
    other.show();
    controller.show(link, PanelSpot{PanelAnchor::pointer, {100, 300}}, clipboard.changeCount());
    QPointer<QWidget> panel = controller.panel();
    // A letter goes first, to show that the panel lets other keys through to the window and stays
    // open.
    QTest::keyClick(&other, Qt::Key_A);
    EXPECT_EQ(other.keys, QList<int>{Qt::Key_A});
    EXPECT_EQ(controller.panel(), panel.data());
    QTest::keyClick(&other, Qt::Key_Escape);
    // Escape was sent to this window but never reached its handler; the list still ends with the
    // letter.
    EXPECT_EQ(other.keys, QList<int>{Qt::Key_A});
    EXPECT_EQ(controller.panel(), nullptr);
    EXPECT_FALSE(controller.triggersArmed());
    EXPECT_TRUE(closesSoon(panel));
    // With no panel, Escape belongs to the window again.
    QTest::keyClick(&other, Qt::Key_Escape);
    EXPECT_EQ(other.keys, (QList<int>{Qt::Key_A, Qt::Key_Escape}));
}

TEST_F(FloatingPanelControllerTest, GoesAfterFiveSecondsOrWhenAnotherWindowBecomesActive)
{
    controller.show(link, PanelSpot{PanelAnchor::pointer, {100, 300}}, clipboard.changeCount());
    scheduler.advance(4999ms);
    EXPECT_TRUE(controller.panel());
    scheduler.advance(1ms);
    EXPECT_FALSE(controller.panel());
    EXPECT_EQ(scheduler.activeTimers(), 0u);

    controller.show(link, PanelSpot{PanelAnchor::pointer, {100, 300}}, clipboard.changeCount());
    activeWindow.activateAnother();
    EXPECT_TRUE(controller.panel());  // the observer hands dismissal to the main loop
    scheduler.runPending();
    EXPECT_FALSE(controller.panel());
    EXPECT_FALSE(controller.triggersArmed());
}

TEST_F(FloatingPanelControllerTest, ThePointerOnTheCardHoldsThePanelAndLeavingGivesItFiveSecondsMore)
{
    controller.show(link, PanelSpot{PanelAnchor::pointer, {100, 300}}, clipboard.changeCount());
    QWidget* card = controller.view()->card();
    scheduler.advance(4000ms);
    QEvent enter(QEvent::Enter);
    // Events are sent straight to the card, so the result does not depend on where the real
    // pointer is.
    QApplication::sendEvent(card, &enter);
    EXPECT_FALSE(controller.dismissTimerRunning());
    // Far beyond five seconds: entering stops the countdown altogether and does not just lengthen
    // it.
    scheduler.advance(60s);
    scheduler.runPending();
    EXPECT_TRUE(controller.panel());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(card, &leave);
    EXPECT_TRUE(controller.dismissTimerRunning());
    // Four seconds had passed before the pointer entered. Surviving 4999 ms more shows that
    // leaving starts a full five seconds and does not resume the one that was left.
    scheduler.advance(4999ms);
    scheduler.runPending();
    EXPECT_TRUE(controller.panel());
    scheduler.advance(1ms);
    scheduler.runPending();
    EXPECT_FALSE(controller.panel());
    // A late leave of the card that is fading out arms nothing.
    QApplication::sendEvent(card, &leave);
    EXPECT_EQ(scheduler.activeTimers(), 0u);
}

// Xwayland reports a window mapped where it last saw the pointer as entered, long after the
// pointer went elsewhere: there the card holds the panel only once the pointer moved over it.
TEST_F(FloatingPanelControllerTest, WhereThePointersArrivalMayBeStaleOnlyMotionOverThePanelHoldsIt)
{
    FloatingPanelController wayland{writer, workspace, scheduler, {workArea, activeWindow, input, true, true}};
    const QPoint stale(150, 150);
    QCursor::setPos(stale);
    wayland.show(link, PanelSpot{PanelAnchor::pointer, {100, 300}}, clipboard.changeCount());
    QWidget* card = wayland.view()->card();
    // What closes it there, where Escape and clicks elsewhere do not.
    EXPECT_EQ(card->toolTip(), "Closes with × or by itself after five seconds");
    ActionButton* button = wayland.view()->buttons().front();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(card, &enter);
    QApplication::sendEvent(button, &enter);
    EXPECT_TRUE(wayland.dismissTimerRunning());
    EXPECT_FALSE(wayland.view()->hoveredAction());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(card, &leave);
    // The stale arrival and its leave gave no time: the panel goes five seconds after it showed.
    scheduler.advance(4999ms);
    scheduler.runPending();
    ASSERT_TRUE(wayland.panel());

    // The pointer moves onto the button: that holds the panel and lights the button.
    const QPoint onButton = button->mapToGlobal(button->rect().center());
    QMouseEvent moved(QEvent::MouseMove, wayland.panel()->mapFromGlobal(onButton), onButton, Qt::NoButton, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(wayland.panel()->windowHandle(), &moved);
    EXPECT_FALSE(wayland.dismissTimerRunning());
    EXPECT_EQ(wayland.view()->hoveredAction(), button->action());
    scheduler.advance(60s);
    scheduler.runPending();
    EXPECT_TRUE(wayland.panel());
    // Leaving ends it.
    QApplication::sendEvent(card, &leave);
    EXPECT_TRUE(wayland.dismissTimerRunning());
    scheduler.advance(5000ms);
    scheduler.runPending();
    EXPECT_FALSE(wayland.panel());

    // A motion event at the very place the pointer was when the panel showed is no motion.
    QCursor::setPos(card->mapToGlobal(card->rect().center()));
    wayland.show(link, PanelSpot{PanelAnchor::pointer, {100, 300}}, clipboard.changeCount());
    const QPoint still = QCursor::pos();
    QMouseEvent unmoved(
        QEvent::MouseMove, wayland.panel()->mapFromGlobal(still), still, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(wayland.panel()->windowHandle(), &unmoved);
    EXPECT_TRUE(wayland.dismissTimerRunning());
    wayland.dismiss();
}

// A dismissal an activation during one panel handed to the main loop is that panel's: the
// next panel, shown before it ran, stays.
TEST_F(FloatingPanelControllerTest, AnEarlierPanelsPendingDismissalLeavesTheNextPanel)
{
    controller.show(link, PanelSpot{PanelAnchor::pointer, {100, 300}}, clipboard.changeCount());
    activeWindow.activateAnother();
    controller.show(DetectedContent::email("someone@example.org"), PanelSpot{PanelAnchor::pointer, {400, 300}},
        clipboard.changeCount());
    QWidget* second = controller.panel();
    scheduler.runPending();
    EXPECT_EQ(controller.panel(), second);
    EXPECT_TRUE(controller.triggersArmed());
    activeWindow.activateAnother();
    scheduler.runPending();
    EXPECT_FALSE(controller.panel());
}

TEST_F(FloatingPanelControllerTest, TheNextShowReplacesThePanelAndDisarmsItsTriggers)
{
    controller.show(link, PanelSpot{PanelAnchor::pointer, {100, 300}}, clipboard.changeCount());
    QPointer<QWidget> first = controller.panel();
    scheduler.advance(3000ms);
    controller.show(DetectedContent::email("someone@example.org"), PanelSpot{PanelAnchor::pointer, {400, 300}},
        clipboard.changeCount());
    QWidget* second = controller.panel();
    EXPECT_NE(first.data(), second);
    EXPECT_EQ(scheduler.activeTimers(), 1u);
    scheduler.advance(2500ms);  // past the first panel's five seconds
    EXPECT_EQ(controller.panel(), second);
    scheduler.advance(2500ms);
    EXPECT_EQ(controller.panel(), nullptr);
    EXPECT_TRUE(closesSoon(first));
}

TEST_F(FloatingPanelControllerTest, AClickedActionDismissesRunsAndThenReports)
{
    std::vector<CuewiseAction> reported;
    std::vector<bool> panelGoneAtRun;
    controller.setOnActionExecuted([&](CuewiseAction action, ActionOutcome outcome) {
        EXPECT_EQ(outcome, ActionOutcome::done);
        reported.push_back(action);
        panelGoneAtRun.push_back(controller.panel() == nullptr && workspace.openedLinks().size() == reported.size());
    });
    controller.show(link, PanelSpot{PanelAnchor::pointer, {100, 300}}, clipboard.changeCount());
    const auto buttons = controller.view()->buttons();
    ASSERT_EQ(buttons.size(), 2u);
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(reported, std::vector<CuewiseAction>{CuewiseAction::openRepo});
    EXPECT_EQ(panelGoneAtRun, std::vector<bool>{true});
    EXPECT_EQ(workspace.openedLinks(), std::vector<std::string>{"https://github.com/clipmara/clipmara"});

    // Without a callback the action still runs.
    controller.setOnActionExecuted(nullptr);
    controller.show(DetectedContent::mathExpression("6*7", 42), PanelSpot{PanelAnchor::pointer, {100, 300}},
        clipboard.changeCount());
    QTest::mouseClick(controller.view()->buttons()[0], Qt::LeftButton);
    EXPECT_EQ(clipboard.writes(), std::vector<std::string>{"42"});
    EXPECT_FALSE(controller.panel());

    // A copy made while the panel was open is newer than its content: the action leaves it alone.
    controller.show(DetectedContent::mathExpression("6*7", 42), PanelSpot{PanelAnchor::pointer, {100, 300}},
        clipboard.changeCount());
    clipboard.copy("newer");
    QTest::mouseClick(controller.view()->buttons()[0], Qt::LeftButton);
    EXPECT_EQ(clipboard.writes(), std::vector<std::string>{"42"});
    EXPECT_EQ(clipboard.snapshot().text, "newer");
}

TEST_F(FloatingPanelControllerTest, ALinkTheDesktopDidNotTakeIsReportedSo)
{
    std::vector<std::pair<CuewiseAction, ActionOutcome>> reported;
    controller.setOnActionExecuted(
        [&](CuewiseAction action, ActionOutcome outcome) { reported.emplace_back(action, outcome); });
    workspace.accepts = false;
    controller.show(link, PanelSpot{PanelAnchor::pointer, {100, 300}}, clipboard.changeCount());
    QTest::mouseClick(controller.view()->buttons()[0], Qt::LeftButton);
    EXPECT_EQ(reported,
        (std::vector<std::pair<CuewiseAction, ActionOutcome>>{{CuewiseAction::openBrowser, ActionOutcome::notOpened}}));
    EXPECT_FALSE(controller.panel());
}

TEST_F(FloatingPanelControllerTest, CloseButtonDismissesAndDismissIsSafeAtAnyTime)
{
    controller.dismiss();
    controller.dismiss();
    EXPECT_FALSE(controller.triggersArmed());

    controller.show(
        DetectedContent::phone("+1 555 0100"), PanelSpot{PanelAnchor::pointer, {100, 300}}, clipboard.changeCount());
    QPointer<QWidget> panel = controller.panel();
    QAbstractButton* close = nullptr;
    for (QAbstractButton* button : controller.view()->findChildren<QAbstractButton*>())
        if (!qobject_cast<ActionButton*>(button))
            close = button;
    ASSERT_TRUE(close);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(controller.panel());
    controller.dismiss();
    EXPECT_TRUE(closesSoon(panel));
    controller.dismiss();
}

TEST_F(FloatingPanelControllerTest, APanelStillFadingOutWhenTheControllerGoesDoesNothing)
{
    std::vector<CuewiseAction> reported;
    auto owner = std::make_unique<FloatingPanelController>(
        writer, workspace, scheduler, PanelDesktop{workArea, activeWindow, input});
    owner->setOnActionExecuted([&](CuewiseAction action, ActionOutcome) { reported.push_back(action); });
    owner->show(link, PanelSpot{PanelAnchor::pointer, {100, 300}}, clipboard.changeCount());
    QPointer<QWidget> panel = owner->panel();
    owner.reset();
    EXPECT_TRUE(panel.isNull());
    scheduler.advance(6000ms);
    EXPECT_TRUE(reported.empty());
}

}  // namespace

TEST_F(FloatingPanelControllerTest, EscapeOrAnyOtherKeyTheDesktopReportsClosesThePanelAndGivesTheKeysBack)
{
    const std::vector<std::pair<const char*, void (MemoryPanelInput::*)()>> presses{
        {"Escape", &MemoryPanelInput::pressEscape}, {"another key", &MemoryPanelInput::pressOtherKey}};
    for (const auto& [name, press] : presses) {
        controller.show(link, PanelSpot{PanelAnchor::pointer, {100, 300}}, clipboard.changeCount());
        ASSERT_TRUE(controller.panel()) << name;
        EXPECT_TRUE(input.armed()) << name;
        (input.*press)();
        EXPECT_FALSE(controller.panel()) << name;
        EXPECT_FALSE(input.armed()) << name;
        EXPECT_FALSE(controller.triggersArmed()) << name;
    }
}
