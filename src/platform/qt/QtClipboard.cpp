#include "platform/qt/QtClipboard.h"

#include "platform/HtmlFlavour.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace clipmara {

QtClipboard::QtClipboard(QObject* parent) : QObject(parent), clipboard(QGuiApplication::clipboard())
{
    connect(clipboard, &QClipboard::dataChanged, this, &QtClipboard::changed);
}

void QtClipboard::changed()
{
    if (!clipboard->ownsClipboard())
        ++count;
}

const QMimeData* QtClipboard::data() const
{
    return clipboard->mimeData(QClipboard::Clipboard);
}

std::optional<std::string> QtClipboard::text() const
{
    const QMimeData* mime = data();
    if (!mime || !mime->hasText())
        return std::nullopt;
    return mime->text().toStdString();
}

std::optional<std::string> QtClipboard::html() const
{
    const QMimeData* mime = data();
    if (!mime || !mime->hasFormat(QStringLiteral("text/html")))
        return std::nullopt;
    const QByteArray bytes = mime->data(QStringLiteral("text/html"));
    return HtmlFlavour::toUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool QtClipboard::hasContent() const
{
    const QMimeData* mime = data();
    return mime && !mime->formats().isEmpty();
}

bool QtClipboard::isSecret() const
{
    const QMimeData* mime = data();
    return mime && mime->data(QString::fromLatin1(secretHintFormat)).trimmed() == "secret";
}

void QtClipboard::replaceWithText(std::string_view text)
{
    auto* mime = new QMimeData;
    mime->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    clipboard->setMimeData(mime, QClipboard::Clipboard);
    ++count;
}

}  // namespace clipmara
