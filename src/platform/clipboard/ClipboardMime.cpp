/*
 * Chooses which offered type to read as text, turns its bytes into UTF-8 and recognises offers
 * that are secret or carry files or images. textType() returns the name decodeText() then needs to
 * pick the decoding.
 */
#include "platform/clipboard/ClipboardMime.h"

#include "base/Utf8.h"
#include "platform/clipboard/CompoundText.h"

#include <algorithm>
#include <cctype>

namespace clipmara::ClipboardMime {

namespace {

// Lower case without spaces, so the parameter's spelling does not matter.
std::string normalized(std::string_view type)
{
    std::string out;
    for (const char c : type)
        if (c != ' ' && c != '\t')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Only the offered name is folded, so a wanted "text/" name has to be in lower case and without
// blanks already, or it never matches.
bool sameType(std::string_view offered, std::string_view wanted)
{
    // Only text/plain carries a parameter worth folding; the X11 names are case-sensitive atoms.
    return wanted.starts_with("text/") ? normalized(offered) == wanted : offered == wanted;
}

std::optional<std::string> textType(const std::vector<std::string>& offered)
{
    // The wanted names form the outer loop, so their order beats the order of the offer: "STRING"
    // followed by "UTF8_STRING" gives "UTF8_STRING". The result keeps the spelling of the offer.
    for (const std::string_view wanted : plainText)
        for (const std::string& type : offered)
            if (sameType(type, wanted))
                return type;
    return std::nullopt;
}

bool offers(const std::vector<std::string>& offered, std::string_view type)
{
    return std::any_of(offered.begin(), offered.end(), [type](const std::string& each) { return each == type; });
}

std::optional<std::string> decodeText(std::string_view type, std::string_view bytes)
{
    if (type == "COMPOUND_TEXT")
        return CompoundText::toUtf8(bytes);
    if (type != "STRING") {
        if (!Utf8::isValid(bytes))
            return std::nullopt;
        return std::string(bytes);
    }
    std::string out;
    out.reserve(bytes.size());
    // A Latin-1 byte is its own code point: 0xE9 becomes U+00E9, the two bytes C3 A9. The cast
    // keeps bytes from 0x80 up from turning negative where char is signed.
    for (const char byte : bytes)
        Utf8::append(out, static_cast<unsigned char>(byte));
    return out;
}

bool saysSecret(std::string_view hint)
{
    // NUL counts as white space too, so a hint sent with its terminator still matches. The word
    // itself is compared exactly, and "Secret" does not count.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0'; };
    while (!hint.empty() && space(hint.front()))
        hint.remove_prefix(1);
    while (!hint.empty() && space(hint.back()))
        hint.remove_suffix(1);
    return hint == "secret";
}

bool carriesFilesOrImage(const std::vector<std::string>& offered)
{
    return std::any_of(offered.begin(), offered.end(), [](const std::string& type) {
        // The two file types have to match exactly, while the prefix takes in every image format,
        // such as "image/png".
        return type == "text/uri-list" || type == "x-special/gnome-copied-files" || type.starts_with("image/");
    });
}

}  // namespace clipmara::ClipboardMime
