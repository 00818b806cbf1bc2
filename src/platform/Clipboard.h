#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// The desktop's clipboard (the CLIPBOARD selection on X11). Texts are UTF-8.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Moves with every change of the content, by any program including ours.
    virtual std::int64_t changeCount() const = 0;
    // The plain text, exactly as stored; nothing when the clipboard holds none.
    virtual std::optional<std::string> text() const = 0;
    // The bytes of the HTML flavour as UTF-8; nothing when there is none.
    virtual std::optional<std::string> html() const = 0;
    // Whether the clipboard holds anything at all (text, an image, files …).
    virtual bool hasContent() const = 0;
    // Marked secret by the program that copied it (a password manager): never to be kept or shown.
    virtual bool isSecret() const = 0;
    // Afterwards the clipboard holds exactly this one plain text and the counter has moved.
    virtual void replaceWithText(std::string_view text) = 0;
};

}  // namespace clipmara
