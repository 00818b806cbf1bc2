#include "OtherProgram.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace clipmara {

namespace {

using Event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

}  // namespace

OtherProgram::OtherProgram(const std::string& display) : connection(xcb_connect(display.c_str(), nullptr))
{
    if (!connected())
        return;
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    clipboard = atom("CLIPBOARD");
    targets = atom("TARGETS");
    utf8 = atom("UTF8_STRING");
    pasted = atom("PASTED");
}

OtherProgram::~OtherProgram()
{
    if (connection)
        xcb_disconnect(connection);
}

xcb_atom_t OtherProgram::atom(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

xcb_window_t OtherProgram::newWindow()
{
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    return window;
}

bool OtherProgram::copy(const std::string& text)
{
    const xcb_window_t window = newWindow();
    offered = text;
    xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr);
    const bool owned = reply && reply->owner == window;
    std::free(reply);
    return owned;
}

void OtherProgram::serve(std::chrono::milliseconds wait)
{
    xcb_flush(connection);
    pollfd ready{xcb_get_file_descriptor(connection), POLLIN, 0};
    ::poll(&ready, 1, static_cast<int>(wait.count()));
    while (Event event{xcb_poll_for_event(connection), &std::free}) {
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST)
            answer(reinterpret_cast<const xcb_selection_request_event_t&>(*event));
    }
    xcb_flush(connection);
}

void OtherProgram::answer(const xcb_selection_request_event_t& request)
{
    // An old requestor names no property: the target stands for it then.
    const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
    xcb_selection_notify_event_t notify{
        XCB_SELECTION_NOTIFY, 0, 0, request.time, request.requestor, request.selection, request.target, property};
    if (request.target == targets) {
        const xcb_atom_t offers[] = {targets, utf8};
        xcb_change_property(
            connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32, 2, offers);
    } else if (request.target == utf8) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, utf8, 8,
            static_cast<std::uint32_t>(offered.size()), offered.data());
    } else {
        notify.property = XCB_ATOM_NONE;
    }
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
}

std::optional<std::string> OtherProgram::paste(std::chrono::milliseconds timeout)
{
    const xcb_window_t window = newWindow();
    xcb_convert_selection(connection, window, clipboard, utf8, pasted, XCB_CURRENT_TIME);
    xcb_flush(connection);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        Event event{xcb_poll_for_event(connection), &std::free};
        if (!event) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(connection))
                return std::nullopt;
            pollfd ready{xcb_get_file_descriptor(connection), POLLIN, 0};
            ::poll(&ready, 1, static_cast<int>(left.count()));
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            answer(reinterpret_cast<const xcb_selection_request_event_t&>(*event));
            continue;
        }
        if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
            continue;
        const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(*event);
        if (notify.property == XCB_ATOM_NONE)
            return std::nullopt;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection,
            xcb_get_property(connection, 1, window, pasted, XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 24), nullptr);
        std::optional<std::string> text;
        if (reply)
            text.emplace(static_cast<const char*>(xcb_get_property_value(reply)),
                static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
        return text;
    }
}

}  // namespace clipmara
