#include "platform/x11/X11WorkArea.h"

#include "platform/qt/QtPointer.h"
#include "platform/x11/X11.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace clipmara {

namespace {

// X11 speaks device pixels; Qt's coordinates are device-independent.
ScreenRect logical(int x, int y, int width, int height)
{
    const qreal ratio = qGuiApp->devicePixelRatio();
    const auto scaled = [ratio](int value) { return static_cast<double>(std::lround(value / ratio)); };
    return {scaled(x), scaled(y), scaled(width), scaled(height)};
}

}  // namespace

WorkArea::Facts X11WorkArea::read() const
{
    Facts facts;
    xcb_connection_t* connection = X11::connection();
    if (!connection)
        return facts;
    const xcb_window_t root = X11::root(connection);

    const auto desktop =
        X11::cardinals(connection, root, X11::atom(connection, "_NET_CURRENT_DESKTOP", true), XCB_ATOM_CARDINAL);
    const auto areas =
        X11::cardinals(connection, root, X11::atom(connection, "_NET_WORKAREA", true), XCB_ATOM_CARDINAL);
    const std::size_t index = desktop.empty() ? 0 : desktop.front();
    if (areas.size() >= 4 * (index + 1)) {
        const auto* area = &areas[4 * index];
        facts.workArea = logical(static_cast<std::int32_t>(area[0]), static_cast<std::int32_t>(area[1]),
            static_cast<int>(area[2]), static_cast<int>(area[3]));
    }

    const xcb_atom_t typeAtom = X11::atom(connection, "_NET_WM_WINDOW_TYPE", true);
    const xcb_atom_t dockAtom = X11::atom(connection, "_NET_WM_WINDOW_TYPE_DOCK", true);
    if (typeAtom == XCB_ATOM_NONE || dockAtom == XCB_ATOM_NONE)
        return facts;
    for (const std::uint32_t client :
        X11::cardinals(connection, root, X11::atom(connection, "_NET_CLIENT_LIST", true), XCB_ATOM_WINDOW)) {
        const auto types = X11::cardinals(connection, client, typeAtom, XCB_ATOM_ATOM);
        if (std::find(types.begin(), types.end(), dockAtom) == types.end())
            continue;
        const X11::ReplyPointer<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr));
        if (!geometry)
            continue;
        const X11::ReplyPointer<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, client, root, 0, 0), nullptr));
        if (!origin)
            continue;
        facts.docks.push_back(logical(origin->dst_x, origin->dst_y, geometry->width, geometry->height));
    }
    return facts;
}

bool X11WorkArea::composited() const
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    xcb_connection_t* connection = X11::connection();
    if (!connection)
        return false;
    // A compositing manager owns the selection _NET_WM_CM_S<screen> (EWMH).
    const xcb_atom_t selection = X11::atom(connection, "_NET_WM_CM_S0");
    if (selection == XCB_ATOM_NONE)
        return false;
    const X11::ReplyPointer<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    return owner && owner->owner != XCB_NONE;
}

DesktopCoordinates X11WorkArea::coordinates() const
{
    return QtPointer::desktop();
}

}  // namespace clipmara
