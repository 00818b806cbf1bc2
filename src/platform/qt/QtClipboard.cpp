/*
 * Follows the clipboard and keeps the latest snapshot of it in memory. A change announced by Qt
 * raises count and queues a read; our own write raises it directly and builds its snapshot from
 * the text given. Both end in settle, which stores the snapshot at once and queues the handler, so
 * the handler never runs inside the call that caused it. The count ties these together: it marks
 * stale reads and refuses writes based on an old state.
 */
#include "platform/qt/QtClipboard.h"

#include "platform/HtmlFlavour.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace clipmara {

namespace {

xcb_connection_t* x11Connection()
{
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

bool isSecretHint(const QByteArray& hint)
{
    return hint.trimmed() == "secret";
}

}  // namespace

QtClipboard::QtClipboard(QObject* parent) : QObject(parent), clipboard(QGuiApplication::clipboard())
{
    connect(clipboard, &QClipboard::dataChanged, this, &QtClipboard::changed);
    // Without X11 the atom stays 0, and owner then answers 0 without asking.
    if (xcb_connection_t* connection = x11Connection()) {
        const char name[] = "CLIPBOARD";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (reply) {
            selectionAtom = reply->atom;
            std::free(reply);
        }
    }
    // Fills the first snapshot under count 0, without calling the handler.
    current = read();
}

void QtClipboard::changed()
{
    // Our own write was counted by replaceWithText.
    if (writing)
        return;
    // Two changes in a row, 5 and 6, queue two reads: the first finds count at 6 and drops out,
    // the second reads and settles as 6.
    const std::int64_t change = ++count;
    QMetaObject::invokeMethod(this, [this, change] {
        if (change != count)
            return;  // a newer change is on its way
        ClipboardSnapshot taken = read();
        taken.changeCount = change;
        settle(std::move(taken));
    }, Qt::QueuedConnection);
}

void QtClipboard::settle(ClipboardSnapshot read)
{
    // The copy comes first, since the next statement moves the snapshot into the queued call.
    current = read;
    QMetaObject::invokeMethod(this, [this, read = std::move(read)] {
        if (onChange)
            onChange(read);
    }, Qt::QueuedConnection);
}

std::uint32_t QtClipboard::owner() const
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || selectionAtom == 0)
        return 0;
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selectionAtom), nullptr);
    const std::uint32_t window = reply ? reply->owner : 0;
    std::free(reply);
    return window;
}

ClipboardSnapshot QtClipboard::read() const
{
    ClipboardSnapshot taken;
    taken.changeCount = count;
    const std::uint32_t before = owner();
    const QMimeData* mime = clipboard->mimeData(QClipboard::Clipboard);
    if (!mime)
        return taken;
    const QStringList formats = mime->formats();
    // Set before the hint is looked at, so a secret still shows as content, only withheld.
    taken.hasContent = !formats.isEmpty();
    if (isSecretHint(mime->data(QString::fromLatin1(secretHintFormat)))) {
        taken.withheld = true;
        return taken;
    }
    // Told by the formats alone: asking for the files or the image would fetch them.
    taken.carriesFilesOrImage = std::any_of(formats.begin(), formats.end(), [](const QString& format) {
        return format == QLatin1String("text/uri-list") || format == QLatin1String("x-special/gnome-copied-files")
            || format.startsWith(QLatin1String("image/"));
    });
    if (mime->hasText())
        taken.text = mime->text().toStdString();
    if (mime->hasFormat(QStringLiteral("text/html"))) {
        const QByteArray bytes = mime->data(QStringLiteral("text/html"));
        taken.html = HtmlFlavour::toUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    if (owner() != before) {
        // Parts may come from two copies, one of them perhaps secret: none of it is used.
        taken = ClipboardSnapshot{};
        taken.changeCount = count;
        taken.withheld = true;
    }
    return taken;
}

std::optional<std::int64_t> QtClipboard::replaceWithText(std::string_view text, std::int64_t replaces)
{
    // A caller that decided on change 7 while count is already 8 would overwrite something it has
    // not seen, so nothing is written.
    if (replaces != count)
        return std::nullopt;
    auto* mime = new QMimeData;
    mime->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // setMimeData can announce the change before it returns; the flag keeps changed from counting
    // it a second time.
    writing = true;
    clipboard->setMimeData(mime, QClipboard::Clipboard);
    writing = false;
    ClipboardSnapshot written;
    // Raising count also makes a read still queued for the older number drop out.
    written.changeCount = ++count;
    written.hasContent = true;
    written.text = std::string(text);
    settle(std::move(written));
    return count;
}

}  // namespace clipmara
