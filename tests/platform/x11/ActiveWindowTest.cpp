#include "platform/x11/X11ActiveWindow.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace clipmara {
namespace {

// Off X11 only Clipmara's own windows tell: one taking the focus is another window becoming active,
// but the action panel, which never takes it, is not, even where the platform hands it the focus.
TEST(X11ActiveWindow, OneOfOurWindowsTakingTheFocusCountsUnlessItNeverTakesIt)
{
    X11ActiveWindow active;
    int changes = 0;
    active.changes().subscribe([&] { ++changes; });

    QWindow panel;
    panel.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    panel.resize(100, 100);
    panel.show();
    panel.requestActivate();
    QCoreApplication::processEvents();

    QWindow history;
    history.resize(100, 100);
    history.show();
    history.requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &history; }, 2000));
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace clipmara
