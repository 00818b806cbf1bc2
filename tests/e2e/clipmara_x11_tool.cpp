// X11 selection programs for the end-to-end tests, written on plain xcb so they share nothing with
// Clipmara's own clipboard code.
//
//   clipmara-x11-tool endless    owns CLIPBOARD and streams UTF8_STRING by INCR without end
//   clipmara-x11-tool burst N MS [PREFIX]
//                                copies "burst 1" … "burst N" (or PREFIX instead of "burst"), one
//                                every MS milliseconds, serving the newest, and keeps serving it
//                                until another program copies
//   clipmara-x11-tool paste RATE reads the clipboard's UTF8_STRING at RATE bytes a second at most
//                                and writes it to standard output
//   clipmara-x11-tool manager    a clipboard manager: owns CLIPBOARD_MANAGER, answers SAVE_TARGETS
//                                by reading the clipboard's UTF8_STRING, then owns and serves it
//   clipmara-x11-tool prompt N   copies "prompt  1" … "prompt  N" (two spaces, and an HTML flavour),
//                                each dated with the server's time and answered at once, the next
//                                once another program took the clipboard or 5 s passed; prints
//                                "rewritten I" or "kept I" for each
//   clipmara-x11-tool typed TARGET TYPE FORMAT HEX
//                                offers only TARGET and answers it with the bytes HEX as a property
//                                of TYPE and FORMAT (8, 16 or 32), whatever the reply should be;
//                                prints "served" after each such answer
//   clipmara-x11-tool atoms N FIRST TEXT
//                                offers TEXT as UTF8_STRING with TARGETS listing also the N atom ids
//                                from FIRST on, which nobody ever named
//   clipmara-x11-tool tray       prints "listening", then "ready" once a system tray owns its
//                                selection and has told the clients so (at once if one already
//                                did), and ends; nothing more when none does within 20 s
//
// Each prints "ready" once it owns its selection; the manager prints "saved <bytes>" after a save.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <poll.h>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// Set once in main before any mode runs, then shared by every function below. Requests written to
// it stay in xcb's buffer until a flush or a wait for a reply, which is why the code flushes
// before it sleeps on events.
xcb_connection_t* c;
// The one window of the process, used both as selection owner and as requestor. Its event mask
// must include property changes, because now() and readClipboard() wait for them.
xcb_window_t window;

xcb_atom_t atom(const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply->atom;
    std::free(reply);
    return result;
}

// Ends a selection request. The caller must write the property first: the server handles one
// connection's requests in order, so the data is in place when the requestor hears of it. Passing
// XCB_ATOM_NONE as the property means the request is refused.
void notify(const xcb_selection_request_event_t& request, xcb_atom_t property)
{
    xcb_selection_notify_event_t event{};
    event.response_type = XCB_SELECTION_NOTIFY;
    event.time = request.time;
    event.requestor = request.requestor;
    event.selection = request.selection;
    event.target = request.target;
    event.property = property;
    // With an empty event mask the server delivers the event to the client that created the
    // requestor window, whatever events that client selected.
    xcb_send_event(c, 0, request.requestor, 0, reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

// Gets the server's time by provoking an event that carries it, and blocks until that event comes.
// Other events met on the way are thrown away, so a caller must not count on one that was already
// queued.
xcb_timestamp_t now()
{
    const xcb_atom_t property = atom("TOOL_TIME");
    // Appending zero elements leaves the property's contents alone but still produces a
    // PropertyNotify on our window.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, property, XCB_ATOM_INTEGER, 32, 0, nullptr);
    xcb_flush(c);
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        // The top bit marks events sent by another client through SendEvent; masking it off leaves
        // the plain event type.
        const bool found = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
        // Copied out before the event is freed. For an event of another type the value is
        // meaningless, and it is then not used.
        const xcb_timestamp_t time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
        std::free(event);
        if (found)
            return time;
    }
    // Reached only when the connection breaks and the wait returns null.
    return XCB_CURRENT_TIME;
}

// Reads `target` of CLIPBOARD whole (INCR included), taking at most `rate` bytes a second when
// `rate` is not 0.
std::string readClipboard(xcb_atom_t target, double rate = 0)
{
    const auto began = std::chrono::steady_clock::now();
    const xcb_atom_t property = atom("TOOL_READ"), incr = atom("INCR");
    xcb_convert_selection(c, window, atom("CLIPBOARD"), target, property, XCB_CURRENT_TIME);
    xcb_flush(c);
    std::string text;
    bool incremental = false;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const int type = event->response_type & 0x7f;
        const bool selection = type == XCB_SELECTION_NOTIFY;
        const bool piece = type == XCB_PROPERTY_NOTIFY && incremental &&
            reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == property &&
            reinterpret_cast<xcb_property_notify_event_t*>(event)->state == XCB_PROPERTY_NEW_VALUE;
        if (selection && reinterpret_cast<xcb_selection_notify_event_t*>(event)->property == XCB_ATOM_NONE) {
            std::free(event);
            return text;
        }
        std::free(event);
        if (!selection && !piece)
            continue;
        if (rate > 0)
            std::this_thread::sleep_until(
                began + std::chrono::duration<double>(static_cast<double>(text.size()) / rate));
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 26), nullptr);
        xcb_flush(c);
        const std::string bytes(static_cast<const char*>(xcb_get_property_value(reply)),
            static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        const bool isIncr = reply->type == incr;
        std::free(reply);
        if (selection && isIncr) {
            incremental = true;
            continue;
        }
        if (selection || bytes.empty())
            return selection ? bytes : text;
        text += bytes;
    }
    return text;
}

int endless()
{
    const xcb_atom_t clipboard = atom("CLIPBOARD"), targets = atom("TARGETS"), utf8 = atom("UTF8_STRING"),
                     incr = atom("INCR");
    xcb_set_selection_owner(c, window, clipboard, now());
    xcb_flush(c);
    std::cout << "ready" << std::endl;
    std::map<std::pair<xcb_window_t, xcb_atom_t>, bool> streams;
    const std::string piece(4096, 'x');
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const int type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_REQUEST) {
            const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            if (request.target == targets) {
                const xcb_atom_t offered[] = {targets, utf8};
                xcb_change_property(
                    c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM, 32, 2, offered);
                notify(request, request.property);
            } else if (request.target == utf8) {
                const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c, request.requestor, XCB_CW_EVENT_MASK, &mask);
                const std::uint32_t size = 1u << 30;
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, incr, 32, 1, &size);
                streams[{request.requestor, request.property}] = true;
                notify(request, request.property);
            } else {
                notify(request, XCB_ATOM_NONE);
            }
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto& notify = *reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (notify.state == XCB_PROPERTY_DELETE && streams.contains({notify.window, notify.atom})) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, notify.window, notify.atom, utf8, 8,
                    static_cast<std::uint32_t>(piece.size()), piece.data());
                xcb_flush(c);
            }
        } else if (type == XCB_SELECTION_CLEAR) {
            std::free(event);
            return 0;
        }
        std::free(event);
    }
    return 0;
}

int burst(int count, int interval, const std::string& prefix)
{
    const xcb_atom_t clipboard = atom("CLIPBOARD"), targets = atom("TARGETS"), utf8 = atom("UTF8_STRING");
    std::string text;
    int made = 0;
    auto next = std::chrono::steady_clock::now();
    for (;;) {
        if (made < count && std::chrono::steady_clock::now() >= next) {
            text = prefix + " " + std::to_string(++made);
            xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
            xcb_flush(c);
            if (made == 1)
                std::cout << "ready" << std::endl;
            next += std::chrono::milliseconds(interval);
        }
        const auto wait = made < count
            ? std::chrono::duration_cast<std::chrono::milliseconds>(next - std::chrono::steady_clock::now()).count()
            : -1;
        pollfd descriptor{xcb_get_file_descriptor(c), POLLIN, 0};
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            ::poll(&descriptor, 1, wait < 0 ? -1 : static_cast<int>(wait));
            event = xcb_poll_for_event(c);
        }
        if (!event) {
            if (xcb_connection_has_error(c))
                return 1;
            continue;
        }
        const int type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_REQUEST) {
            const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            if (request.target == targets) {
                const xcb_atom_t offered[] = {targets, utf8};
                xcb_change_property(
                    c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM, 32, 2, offered);
                notify(request, request.property);
            } else if (request.target == utf8) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, utf8, 8,
                    static_cast<std::uint32_t>(text.size()), text.data());
                notify(request, request.property);
            } else {
                notify(request, XCB_ATOM_NONE);
            }
        } else if (type == XCB_SELECTION_CLEAR && made == count) {
            std::free(event);
            return 0;
        }
        std::free(event);
    }
}

int manager()
{
    const xcb_atom_t clipboard = atom("CLIPBOARD"), targets = atom("TARGETS"), utf8 = atom("UTF8_STRING");
    const xcb_atom_t managerSelection = atom("CLIPBOARD_MANAGER"), saveTargets = atom("SAVE_TARGETS");
    xcb_set_selection_owner(c, window, managerSelection, now());
    xcb_flush(c);
    std::cout << "ready" << std::endl;
    std::string saved;
    bool owning = false;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            const xcb_selection_request_event_t request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            if (request.selection == managerSelection && request.target == saveTargets) {
                saved = readClipboard(utf8);
                std::cout << "saved " << saved.size() << std::endl;
                notify(request, request.property == XCB_ATOM_NONE ? saveTargets : request.property);
                xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
                xcb_flush(c);
                owning = true;
            } else if (owning && request.selection == clipboard && request.target == targets) {
                const xcb_atom_t offered[] = {targets, utf8};
                xcb_change_property(
                    c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM, 32, 2, offered);
                notify(request, request.property);
            } else if (owning && request.selection == clipboard && request.target == utf8 && saved.size() < 200000) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, utf8, 8,
                    static_cast<std::uint32_t>(saved.size()), saved.data());
                notify(request, request.property);
            } else {
                notify(request, XCB_ATOM_NONE);
            }
        }
        std::free(event);
    }
    return 0;
}

// Answers a TARGETS request with `offered`, a request for one of `replies` with its bytes.
struct Reply {
    xcb_atom_t type;
    // Bits per element: 8, 16 or 32. answer() divides by format / 8, so a smaller value is not
    // allowed.
    std::uint8_t format;
    std::string bytes;
};

// Shared by prompt, typed and atoms. The two lists are independent: a target may be offered
// without having a reply, and a request for it is then refused.
void answer(const xcb_selection_request_event_t& request, const std::vector<xcb_atom_t>& offered,
    const std::map<xcb_atom_t, Reply>& replies)
{
    if (request.target == atom("TARGETS")) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM, 32,
            static_cast<std::uint32_t>(offered.size()), offered.data());
        return notify(request, request.property);
    }
    const auto found = replies.find(request.target);
    if (found == replies.end())
        return notify(request, XCB_ATOM_NONE);
    const Reply& reply = found->second;
    // The length is given in elements, not bytes. Eight bytes at format 32 make 2 elements; six
    // bytes make 1, and the last two are not sent.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, reply.type, reply.format,
        static_cast<std::uint32_t>(reply.bytes.size() / (reply.format / 8)), reply.bytes.data());
    notify(request, request.property);
}

int prompt(int count)
{
    const xcb_atom_t clipboard = atom("CLIPBOARD"), utf8 = atom("UTF8_STRING"), html = atom("text/html");
    const std::vector<xcb_atom_t> offered{atom("TARGETS"), utf8, html};
    std::cout << "ready" << std::endl;
    for (int copy = 1; copy <= count; ++copy) {
        const std::string text = "prompt  " + std::to_string(copy);
        const std::map<xcb_atom_t, Reply> replies{{utf8, {utf8, 8, text}}, {html, {html, 8, "<b>" + text + "</b>"}}};
        xcb_set_selection_owner(c, window, clipboard, now());
        xcb_flush(c);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        bool cleared = false;
        while (!cleared) {
            xcb_generic_event_t* event = xcb_poll_for_event(c);
            if (!event) {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                        .count();
                if (left <= 0 || xcb_connection_has_error(c))
                    break;
                pollfd descriptor{xcb_get_file_descriptor(c), POLLIN, 0};
                ::poll(&descriptor, 1, static_cast<int>(left));
                continue;
            }
            const int type = event->response_type & 0x7f;
            if (type == XCB_SELECTION_REQUEST)
                answer(*reinterpret_cast<xcb_selection_request_event_t*>(event), offered, replies);
            cleared = type == XCB_SELECTION_CLEAR;
            std::free(event);
        }
        std::cout << (cleared ? "rewritten " : "kept ") << copy << std::endl;
    }
    return 0;
}

// Takes two digits for each byte, so "4142" gives "AB". A single digit left at the end is ignored:
// "41420" gives "AB" as well. std::stoi throws if a pair does not start with a hex digit.
std::string fromHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// The reply's type, format and bytes are passed on without checking that they suit the target, so
// a reader can be given a mismatched answer. Runs until CLIPBOARD is lost.
int typed(const char* target, const char* type, int format, const std::string& hex)
{
    const xcb_atom_t offered = atom(target);
    const std::map<xcb_atom_t, Reply> replies{{offered, {atom(type), static_cast<std::uint8_t>(format), fromHex(hex)}}};
    xcb_set_selection_owner(c, window, atom("CLIPBOARD"), now());
    xcb_flush(c);
    std::cout << "ready" << std::endl;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        // Copied because it is tested again after the event has been freed.
        const int kind = event->response_type & 0x7f;
        if (kind == XCB_SELECTION_REQUEST) {
            const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            answer(request, {atom("TARGETS"), offered}, replies);
            if (request.target == offered)
                std::cout << "served" << std::endl;
        }
        std::free(event);
        if (kind == XCB_SELECTION_CLEAR)
            return 0;
    }
    return 0;
}

// Builds a target list with made-up atom ids in it. They have no entry in the replies, so only
// TARGETS and UTF8_STRING get an answer.
int atoms(std::uint32_t count, std::uint32_t first, const std::string& text)
{
    const xcb_atom_t targets = atom("TARGETS"), utf8 = atom("UTF8_STRING");
    std::vector<xcb_atom_t> offered{targets, utf8};
    // The ids are used as they are, without asking the server for them: a count of 3 from 5000
    // adds 5000, 5001 and 5002.
    for (std::uint32_t i = 0; i < count; ++i)
        offered.push_back(first + i);
    const std::map<xcb_atom_t, Reply> replies{{utf8, {utf8, 8, text}}};
    xcb_set_selection_owner(c, window, atom("CLIPBOARD"), now());
    xcb_flush(c);
    std::cout << "ready" << std::endl;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const int kind = event->response_type & 0x7f;
        if (kind == XCB_SELECTION_REQUEST)
            answer(*reinterpret_cast<xcb_selection_request_event_t*>(event), offered, replies);
        std::free(event);
        if (kind == XCB_SELECTION_CLEAR)
            return 0;
    }
    return 0;
}

// A program started after the tray's MANAGER message docks its icon once; one started between the
// tray taking its selection and that message docks, then replaces its icon with a new window.
int tray(const xcb_screen_t* screen)
{
    const xcb_atom_t selection = atom("_NET_SYSTEM_TRAY_S0"), manager = atom("MANAGER");
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    // A round trip after the selection of events: no message can fall between the two.
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::cout << "listening" << std::endl;
    if (owned) {
        std::cout << "ready" << std::endl;
        return 0;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            const bool announced = (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->type == manager &&
                message->data.data32[1] == selection;
            std::free(event);
            if (announced) {
                std::cout << "ready" << std::endl;
                return 0;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd descriptor{xcb_get_file_descriptor(c), POLLIN, 0};
        if (left <= 0 || ::poll(&descriptor, 1, static_cast<int>(left)) <= 0 || xcb_connection_has_error(c))
            return 1;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    window = xcb_generate_id(c);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    if (mode == "endless")
        return endless();
    if (mode == "manager")
        return manager();
    if (mode == "paste" && argc > 2) {
        const std::string text = readClipboard(atom("UTF8_STRING"), std::atof(argv[2]));
        std::cout << text << std::flush;
        return 0;
    }
    if (mode == "burst" && argc > 3)
        return burst(std::atoi(argv[2]), std::atoi(argv[3]), argc > 4 ? argv[4] : "burst");
    if (mode == "prompt" && argc > 2)
        return prompt(std::atoi(argv[2]));
    if (mode == "atoms" && argc > 4)
        return atoms(
            static_cast<std::uint32_t>(std::stoul(argv[2])), static_cast<std::uint32_t>(std::stoul(argv[3])), argv[4]);
    if (mode == "typed" && argc > 5)
        return typed(argv[2], argv[3], std::atoi(argv[4]), argv[5]);
    if (mode == "tray")
        return tray(screen);
    std::cerr << "usage: clipmara-x11-tool endless|manager|paste RATE|burst N MS [PREFIX]|prompt N|typed TARGET TYPE "
                 "FORMAT HEX|atoms N FIRST TEXT|tray"
              << std::endl;
    return 2;
}
