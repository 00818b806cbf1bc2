/*
 * Forwards writes to the clipboard with the number of the change they may replace.
 */
#include "app/ClipboardWriter.h"

#include "ports/Clipboard.h"

namespace clipmara {

std::optional<std::int64_t> ClipboardWriter::write(std::string_view text, std::int64_t replaces)
{
    return clipboard.replaceWithText(text, replaces);
}

std::optional<std::int64_t> ClipboardWriter::writeOverCurrent(std::string_view text)
{
    // Read at the call.
    return write(text, clipboard.changeCount());
}

}  // namespace clipmara
