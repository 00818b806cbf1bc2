#include "platform/MemoryClipboard.h"

namespace clipmara {

void MemoryClipboard::replaceWithText(std::string_view text)
{
    currentText = std::string(text);
    currentHTML.reset();
    written.emplace_back(text);
    ++count;
}

void MemoryClipboard::copy(std::optional<std::string> text, std::optional<std::string> html)
{
    currentText = std::move(text);
    currentHTML = std::move(html);
    ++count;
}

}  // namespace clipmara
