#include "platform/x11/SelectionReader.h"

#include "platform/clipboard/HtmlFlavour.h"
#include "platform/clipboard/ClipboardMime.h"

#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace clipmara {

namespace {

// Owns nothing: valid only while bytes lives unchanged.
std::string_view view(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The text targets asked for, best first: the two that X11 programs agree are UTF-8, then
// COMPOUND_TEXT (which carries any script), TEXT (the owner's choice), Latin-1 and text/plain, whose
// charset nobody states.
constexpr std::array<std::string_view, 6> textTargets{
    "UTF8_STRING", "text/plain;charset=utf-8", "COMPOUND_TEXT", "TEXT", "STRING", "text/plain"};

constexpr std::size_t unknownTargetsNamed = 256;

// A reply is text only with a type that names an encoding, in bytes (format 8).
bool isTextReply(const std::string& type, int format)
{
    return format == 8 && (type == "COMPOUND_TEXT" || ClipboardMime::textType({type}).has_value());
}

}  // namespace

SelectionReader::SelectionReader(XcbConnection& connection, Limits limits, QObject* parent)
    : QObject(parent),
      connection(connection),
      limits(limits),
      idleTimer(new QTimer(this)),
      totalTimer(new QTimer(this))
{
    for (QTimer* timer : {idleTimer, totalTimer}) {
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, &SelectionReader::giveUp);
    }
}

// A read still under way is dropped without its callback being called. The given time goes into
// every conversion of the new one.
void SelectionReader::read(xcb_timestamp_t since, Done whenDone)
{
    cancel();
    time = since;
    done = std::move(whenDone);
    content = ClipboardSnapshot{};
    offered.clear();
    textCandidates.clear();
    totalTimer->start(limits.total);
    convert(Step::targets, connection.atom(XcbConnection::targets));
}

// With done cleared, late answers are swallowed by handle. content is left alone, so finish has to
// move it out before calling this.
void SelectionReader::cancel()
{
    idleTimer->stop();
    totalTimer->stop();
    done = nullptr;
    property = XCB_ATOM_NONE;
    incoming.clear();
}

void SelectionReader::convert(Step next, xcb_atom_t wanted)
{
    step = next;
    target = wanted;
    // Each conversion lands in a property of its own, so a late answer to a dropped read cannot
    // overwrite the one under way.
    property = connection.atom(static_cast<XcbConnection::Atom>(XcbConnection::transfer0 + transferIndex));
    transferIndex = (transferIndex + 1) % XcbConnection::transferAtoms;
    incremental = false;
    incoming.clear();
    xcb_convert_selection(
        connection.get(), connection.window(), connection.atom(XcbConnection::clipboard), target, property, time);
    connection.flush();
    idleTimer->start(limits.idle);
}

// True means the event belonged to this reader, even when it was stale and ignored; false leaves
// it to others.
bool SelectionReader::handle(const xcb_generic_event_t& event)
{
    const int type = event.response_type & 0x7f;
    if (type == XCB_SELECTION_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
        if (notify.requestor != connection.window() || notify.selection != connection.atom(XcbConnection::clipboard))
            return false;
        if (!done || notify.target != target)
            return true;
        // A success is matched by its property, which differs between successive conversions. A
        // refusal names no property, so it is matched by time instead, and the current-time value
        // is accepted as well.
        if (notify.property == property)
            consumeProperty(true);
        else if (notify.property == XCB_ATOM_NONE && (notify.time == time || notify.time == XCB_CURRENT_TIME))
            refused();
        return true;
    }
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (notify.window != connection.window())
            return false;
        // Deleting a property raises this event too, so only a new value counts as a piece.
        if (done && incremental && notify.atom == property && notify.state == XCB_PROPERTY_NEW_VALUE)
            consumeProperty(false);
        return true;
    }
    return false;
}

void SelectionReader::consumeProperty(bool first)
{
    const std::uint32_t longs = static_cast<std::uint32_t>(std::min<std::size_t>(limits.bytes / 4 + 1, 0x3fffffff));
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection.get(),
        xcb_get_property(connection.get(), 1, connection.window(), property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs),
        nullptr);
    connection.flush();
    if (!reply)
        return giveUp();
    const QByteArray bytes(
        static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    const xcb_atom_t type = reply->type;
    const int format = reply->format;
    const bool truncated = reply->bytes_after > 0;
    std::free(reply);
    if (truncated)
        return giveUp();
    idleTimer->start(limits.idle);
    if (first) {
        if (type == connection.atom(XcbConnection::incr)) {
            // Reading (and so deleting) the INCR property asked the owner for the first piece.
            incremental = true;
            return;
        }
        return received(type, format, bytes);
    }
    if (bytes.isEmpty()) {
        incremental = false;
        return received(incrementalType, incrementalFormat, incoming);
    }
    incrementalType = type;
    incrementalFormat = format;
    if (static_cast<std::size_t>(incoming.size() + bytes.size()) > limits.bytes)
        return giveUp();
    incoming.append(bytes);
}

void SelectionReader::received(xcb_atom_t type, int format, QByteArray bytes)
{
    switch (step) {
    case Step::targets: {
        if (format != 32)
            return refused();
        std::vector<xcb_atom_t> listed(static_cast<std::size_t>(bytes.size()) / sizeof(xcb_atom_t));
        std::memcpy(listed.data(), bytes.constData(), listed.size() * sizeof(xcb_atom_t));
        bytes.clear();
        // An owner can list atoms by the hundred thousand: the ones Clipmara reads are kept wherever
        // they stand, of the others only the first few are named.
        offered.clear();
        std::size_t unknown = 0;
        for (const xcb_atom_t atom : listed)
            if (connection.isNamedHere(atom) || unknown++ < unknownTargetsNamed)
                offered.push_back(atom);
        const std::vector<std::string> names = connection.atomNames(offered);
        const auto meta = [](const std::string& name) {
            return name == "TARGETS" || name == "MULTIPLE" || name == "TIMESTAMP" || name == "SAVE_TARGETS" ||
                name.empty();
        };
        content.hasContent =
            std::any_of(names.begin(), names.end(), [&](const std::string& name) { return !meta(name); });
        content.carriesFilesOrImage = std::any_of(names.begin(), names.end(), [](const std::string& name) {
            return name == "text/uri-list" || name == "x-special/gnome-copied-files" || name.starts_with("image/");
        });
        for (const std::string_view wanted : textTargets) {
            const auto found = std::find_if(names.begin(), names.end(),
                [wanted](const std::string& name) { return ClipboardMime::sameType(name, wanted); });
            if (found != names.end())
                textCandidates.push_back(offered[static_cast<std::size_t>(found - names.begin())]);
        }
        if (ClipboardMime::offers(names, ClipboardMime::secretHint))
            return convert(Step::hint, connection.atom(XcbConnection::secretHint));
        return next();
    }
    case Step::hint:
        if (ClipboardMime::saysSecret(view(bytes))) {
            content.withheld = true;
            return finish();
        }
        return next();
    case Step::text: {
        // Decoded by what the reply says it is: TEXT is answered as STRING, COMPOUND_TEXT or UTF-8.
        const std::string name = connection.atomNames({type}).front();
        if (!isTextReply(name, format))
            return refused();
        content.text = ClipboardMime::decodeText(name, view(bytes));
        if (!content.text) {
            // Never recorded or written back garbled.
            content.withheld = true;
            return finish();
        }
        textCandidates.clear();
        return next();
    }
    case Step::html:
        content.html = HtmlFlavour::toUtf8(view(bytes));
        return finish();
    }
}

void SelectionReader::refused()
{
    switch (step) {
    case Step::targets:
        // An old owner without TARGETS: ask for the text directly.
        content.hasContent = true;
        textCandidates = {
            connection.atom(XcbConnection::utf8String), connection.atom(XcbConnection::compoundText), XCB_ATOM_STRING};
        return next();
    case Step::hint:
        // A hint that cannot be read makes the copy doubtful: it is never kept.
        content.withheld = true;
        return finish();
    case Step::text:
    case Step::html:
        return next();
    }
}

void SelectionReader::next()
{
    if (step == Step::html)
        return finish();
    // Each candidate is removed before it is asked for, so a refusal moves on to the following one
    // and the sequence must end. When all fail, text stays unset and HTML is still tried.
    if (!textCandidates.empty() && !content.text) {
        const xcb_atom_t candidate = textCandidates.front();
        textCandidates.erase(textCandidates.begin());
        return convert(Step::text, candidate);
    }
    const xcb_atom_t html = connection.atom(XcbConnection::textHtml);
    if (std::find(offered.begin(), offered.end(), html) != offered.end())
        return convert(Step::html, html);
    finish();
}

void SelectionReader::finish()
{
    // Both are moved to locals first: cancel clears done, and the callback may start a new read at
    // once, which resets the members.
    Done whenDone = std::move(done);
    ClipboardSnapshot read = std::move(content);
    cancel();
    if (whenDone)
        whenDone(std::move(read));
}

void SelectionReader::giveUp()
{
    if (!done)
        return;
    // Whatever was read so far is thrown away. The snapshot then says that the clipboard holds
    // something but that it is withheld, so a partial copy does not pass for a whole one.
    content = ClipboardSnapshot{};
    content.hasContent = true;
    content.withheld = true;
    finish();
}

}  // namespace clipmara
