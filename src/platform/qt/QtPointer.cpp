/*
 * Reports the pointer's position, falling back to the last on-screen one and then to a corner of
 * the primary screen, and flips it against that screen's bottom edge.
 */
#include "platform/qt/QtPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace clipmara {

DesktopCoordinates QtPointer::desktop()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return {};
    const QRect geometry = primary->geometry();
    // The bottom edge in Qt's coordinates: a primary screen at y 200 with height 1080 gives 1280.
    return {static_cast<double>(geometry.y()) + geometry.height()};
}

std::optional<ScreenPoint> QtPointer::location() const
{
    QPoint position = QCursor::pos();
    if (QGuiApplication::screenAt(position))
        lastOnScreen = position;
    else if (lastOnScreen)
        position = *lastOnScreen;
    else if (const QScreen* primary = QGuiApplication::primaryScreen())
        position = primary->availableGeometry().topRight();
    return desktop().flip(ScreenPoint{static_cast<double>(position.x()), static_cast<double>(position.y())});
}

}  // namespace clipmara
