#include "app/ClipboardWriter.h"

#include "ports/Clipboard.h"

namespace clipmara {

std::optional<std::int64_t> ClipboardWriter::write(std::string_view text, std::int64_t replaces)
{
    const std::optional<std::int64_t> made = clipboard.replaceWithText(text, replaces);
    if (made)
        last = made;
    return made;
}

std::optional<std::int64_t> ClipboardWriter::writeOverCurrent(std::string_view text)
{
    return write(text, clipboard.changeCount());
}

}  // namespace clipmara
