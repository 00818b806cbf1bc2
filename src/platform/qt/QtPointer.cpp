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
    return {static_cast<double>(geometry.y()) + geometry.height()};
}

ScreenPoint QtPointer::location() const
{
    const QPoint position = QCursor::pos();
    return desktop().flip(ScreenPoint{static_cast<double>(position.x()), static_cast<double>(position.y())});
}

}  // namespace clipmara
