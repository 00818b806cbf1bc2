#include "platform/qt/QtClipboard.h"

#include "platform/HtmlFlavour.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <xcb/xcb.h>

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
    if (xcb_connection_t* connection = x11Connection()) {
        const char name[] = "CLIPBOARD";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (reply) {
            selectionAtom = reply->atom;
            std::free(reply);
        }
    }
}

void QtClipboard::changed()
{
    if (!clipboard->ownsClipboard())
        ++count;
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

const QtClipboard::Snapshot& QtClipboard::current() const
{
    if (snapshot.count != count)
        snapshot = read();
    return snapshot;
}

QtClipboard::Snapshot QtClipboard::read() const
{
    Snapshot taken;
    taken.count = count;
    const std::uint32_t before = owner();
    const QMimeData* mime = clipboard->mimeData(QClipboard::Clipboard);
    if (!mime)
        return taken;
    taken.hasContent = !mime->formats().isEmpty();
    if (isSecretHint(mime->data(QString::fromLatin1(secretHintFormat)))) {
        taken.withheld = true;
        return taken;
    }
    if (mime->hasText())
        taken.text = mime->text().toStdString();
    if (mime->hasFormat(QStringLiteral("text/html"))) {
        const QByteArray bytes = mime->data(QStringLiteral("text/html"));
        taken.html = HtmlFlavour::toUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    if (owner() != before) {
        // Parts may come from two copies, one of them perhaps secret: none of it is used.
        taken = Snapshot{count, true, false, std::nullopt, std::nullopt};
    }
    return taken;
}

void QtClipboard::replaceWithText(std::string_view text)
{
    auto* mime = new QMimeData;
    mime->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    clipboard->setMimeData(mime, QClipboard::Clipboard);
    ++count;
}

}  // namespace clipmara
