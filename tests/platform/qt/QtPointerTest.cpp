#include "platform/qt/QtPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace clipmara;

namespace {

TEST(QtPointer, APositionOnNoScreenFallsBackToTheLastOneSeenElseTheTrayCorner)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    const double height = primary->geometry().height();
    const QPoint offScreen(-100000, -100000);

    const QPoint original = QCursor::pos();
    QtPointer fresh;
    QCursor::setPos(offScreen);
    if (QCursor::pos() != offScreen)
        GTEST_SKIP() << "this platform does not let the pointer leave the screens";
    const QPoint corner = primary->availableGeometry().topRight();
    EXPECT_EQ(fresh.location(), (ScreenPoint{static_cast<double>(corner.x()), height - corner.y()}));

    QCursor::setPos(QPoint(120, 80));
    EXPECT_EQ(fresh.location(), (ScreenPoint{120, height - 80}));
    QCursor::setPos(offScreen);
    EXPECT_EQ(fresh.location(), (ScreenPoint{120, height - 80}));
    QCursor::setPos(original);
}

}  // namespace
