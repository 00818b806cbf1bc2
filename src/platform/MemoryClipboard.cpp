/*
 * Keeps the clipboard's content in members. Every change goes through set(), which replaces the
 * whole state, so no HTML or secret mark survives from an earlier copy; only replaceWithText()
 * also records its text.
 */
#include "platform/MemoryClipboard.h"

namespace clipmara {

void MemoryClipboard::replaceWithText(std::string_view text)
{
    set(std::string(text), std::nullopt, false, false);
    written.emplace_back(text);
}

void MemoryClipboard::copy(std::optional<std::string> text, std::optional<std::string> html)
{
    set(std::move(text), std::move(html), false, false);
}

void MemoryClipboard::copySecret(std::string text)
{
    set(std::move(text), std::nullopt, false, true);
}

void MemoryClipboard::copyNonText()
{
    set(std::nullopt, std::nullopt, true, false);
}

void MemoryClipboard::clear()
{
    set(std::nullopt, std::nullopt, false, false);
}

void MemoryClipboard::set(std::optional<std::string> text, std::optional<std::string> html, bool other, bool isSecret)
{
    currentText = std::move(text);
    currentHTML = std::move(html);
    otherContent = other;
    secret = isSecret;
    // Moves even when the new content equals the old.
    ++count;
}

}  // namespace clipmara
