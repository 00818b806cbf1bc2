#pragma once

#include "platform/Clipboard.h"

#include <vector>

namespace clipmara {

// A clipboard in memory, for tests and for running without a desktop.
class MemoryClipboard final : public Clipboard {
public:
    std::int64_t changeCount() const override { return count; }
    std::optional<std::string> text() const override { return currentText; }
    std::optional<std::string> html() const override { return currentHTML; }
    bool hasContent() const override { return currentText || currentHTML || otherContent; }
    bool isSecret() const override { return secret; }
    void replaceWithText(std::string_view text) override;

    // What another program's copy does: new content, the counter moves.
    void copy(std::optional<std::string> text, std::optional<std::string> html = std::nullopt);
    // A copy a password manager marked secret.
    void copySecret(std::string text);
    // A copy without text: an image or files.
    void copyNonText();
    // The owner went away and took the content with it.
    void clear();
    // Every text written through replaceWithText, oldest first.
    const std::vector<std::string>& writes() const { return written; }

private:
    void set(std::optional<std::string> text, std::optional<std::string> html, bool other, bool isSecret);

    std::int64_t count = 0;
    std::optional<std::string> currentText;
    std::optional<std::string> currentHTML;
    bool otherContent = false;
    bool secret = false;
    std::vector<std::string> written;
};

}  // namespace clipmara
