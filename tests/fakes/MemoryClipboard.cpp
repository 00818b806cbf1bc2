#include "fakes/MemoryClipboard.h"

namespace clipmara {

std::optional<std::int64_t> MemoryClipboard::replaceWithText(std::string_view text, std::int64_t replaces)
{
    // Only a caller that names the current change may write: with count at 4, a write that
    // replaces 3 is dropped and counted.
    if (replaces != count) {
        ++dropped;
        return std::nullopt;
    }
    written.emplace_back(text);
    ClipboardSnapshot content;
    content.hasContent = true;
    content.text = std::string(text);
    copyRead(std::move(content));
    return count;
}

void MemoryClipboard::copy(std::optional<std::string> text, std::optional<std::string> html)
{
    ClipboardSnapshot content;
    content.hasContent = text || html;
    content.text = std::move(text);
    content.html = std::move(html);
    copyRead(std::move(content));
}

void MemoryClipboard::copyFrom(ClipboardSource source, std::optional<std::string> text)
{
    ClipboardSnapshot content;
    content.hasContent = true;
    content.carriesFilesOrImage = !text;
    content.text = std::move(text);
    content.source = std::move(source);
    copyRead(std::move(content));
}

void MemoryClipboard::copySecret(std::string text)
{
    ClipboardSnapshot content;
    content.hasContent = true;
    content.withheld = true;
    content.text = std::move(text);
    copyRead(std::move(content));
}

void MemoryClipboard::copyNonText()
{
    ClipboardSnapshot content;
    content.hasContent = true;
    content.carriesFilesOrImage = true;
    copyRead(std::move(content));
}

void MemoryClipboard::copyFiles(std::string text)
{
    ClipboardSnapshot content;
    content.hasContent = true;
    content.carriesFilesOrImage = true;
    content.text = std::move(text);
    copyRead(std::move(content));
}

void MemoryClipboard::clear()
{
    copyRead({});
}

void MemoryClipboard::copyRead(ClipboardSnapshot content)
{
    completeRead(announce(std::move(content)));
}

std::int64_t MemoryClipboard::announce(ClipboardSnapshot content)
{
    content.changeCount = ++count;
    inFlight[count] = std::move(content);
    return count;
}

void MemoryClipboard::completeRead(std::int64_t change)
{
    const auto found = inFlight.find(change);
    // An unknown change, or one already read, is ignored, so none is delivered twice.
    if (found == inFlight.end())
        return;
    ClipboardSnapshot content = std::move(found->second);
    inFlight.erase(found);
    // Reads may finish out of order. If change 2 is read after change 3, the snapshot stays at 3,
    // but 2 is still delivered to the handler.
    if (content.changeCount > current.changeCount)
        current = content;
    scheduler.post(lifetime.guard([this, content = std::move(content)] {
        if (onChange)
            onChange(content);
    }));
}

}  // namespace clipmara
