#include "platform/wayland/OfferReader.h"

#include "platform/clipboard/HtmlFlavour.h"
#include "platform/clipboard/ClipboardMime.h"
#include "platform/wayland/PipeReader.h"

#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

namespace clipmara {

namespace {

// In bytes; a hint longer than this fails its read and so counts as secret.
constexpr std::size_t hintLimit = 256;

std::string_view view(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

OfferReader::OfferReader(std::vector<std::string> offered, Receive receive, Limits limits, Done done, QObject* parent)
    : QObject(parent),
      offered(std::move(offered)),
      receive(std::move(receive)),
      limits(limits),
      done(std::move(done))
{ }

void OfferReader::start()
{
    // One deadline for all reads: with a 2000 ms timeout and a hint that took 500 ms, the flavours
    // get 1500 ms.
    deadline = std::chrono::steady_clock::now() + limits.timeout;
    content.present = !offered.empty();
    content.carriesFilesOrImage = ClipboardMime::carriesFilesOrImage(offered);
    if (ClipboardMime::offers(offered, ClipboardMime::secretHint))
        readHint();
    else
        readFlavours();
    // Nothing was started, as with an empty offer or no pipe for the hint. The zero timer keeps
    // `done` from being called inside start().
    if (running == 0)
        QTimer::singleShot(0, this, &OfferReader::settle);
}

void OfferReader::readHint()
{
    const bool started =
        read(std::string(ClipboardMime::secretHint), hintLimit, [this](std::optional<QByteArray> hint) {
            content.secret = !hint || ClipboardMime::saysSecret(view(*hint));
            if (!content.secret)
                readFlavours();
        });
    if (!started)
        content.secret = true;
}

void OfferReader::readFlavours()
{
    if (const auto type = ClipboardMime::textType(offered))
        read(*type, limits.bytes, [this, type = *type](std::optional<QByteArray> bytes) {
            if (bytes)
                content.text = ClipboardMime::decodeText(type, view(*bytes));
            // Not read whole, or not in the encoding its type names: never kept garbled.
            if (!content.text)
                content.givenUp = true;
        });
    if (ClipboardMime::offers(offered, ClipboardMime::html))
        read(std::string(ClipboardMime::html), limits.bytes, [this](std::optional<QByteArray> bytes) {
            if (bytes)
                content.html = HtmlFlavour::toUtf8(view(*bytes));
            else
                content.givenUp = true;
        });
}

bool OfferReader::read(const std::string& type, std::size_t limit, std::function<void(std::optional<QByteArray>)> use)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    receive(type, ends[1]);
    ::close(ends[1]);
    ++running;
    // The readers stay children of this reader until it goes, so none is deleted inside its own call.
    new PipeReader(
        ends[0], limit, remaining(),
        [this, use = std::move(use)](PipeReader::Outcome outcome, const QByteArray& bytes) {
            use(outcome == PipeReader::Outcome::complete ? std::optional<QByteArray>(bytes) : std::nullopt);
            if (--running == 0)
                settle();
        },
        this);
    return true;
}

void OfferReader::drain(const std::vector<OfferReader*>& readers)
{
    std::vector<PipeReader*> pipes;
    for (const OfferReader* reader : readers) {
        const auto own = reader->findChildren<PipeReader*>(Qt::FindDirectChildrenOnly);
        pipes.insert(pipes.end(), own.begin(), own.end());
    }
    PipeReader::drain(pipes);
}

std::chrono::milliseconds OfferReader::remaining() const
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

void OfferReader::settle()
{
    if (done)
        done(std::move(content));
    done = nullptr;
}

}  // namespace clipmara
