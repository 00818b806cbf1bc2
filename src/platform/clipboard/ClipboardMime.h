#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The MIME types of a Wayland clipboard offer that Clipmara reads and writes.
namespace clipmara::ClipboardMime {

// Plain text under its usual names, best first; also what our own offers carry.
inline constexpr std::array<std::string_view, 5> plainText{
    "text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING", "TEXT"};
inline constexpr std::string_view html = "text/html";
inline constexpr std::string_view secretHint = "x-kde-passwordManagerHint";

// The offered type to read the text from, by the order above; "text/plain; charset=UTF-8" counts as
// the first. Nothing when no plain-text type is offered.
std::optional<std::string> textType(const std::vector<std::string>& offered);
bool offers(const std::vector<std::string>& offered, std::string_view type);
// Whether an offered name is the wanted one ("text/plain; charset=UTF-8" is "text/plain;charset=utf-8").
bool sameType(std::string_view offered, std::string_view wanted);
// The bytes of a text type as UTF-8: STRING is Latin-1, COMPOUND_TEXT is ISO 2022, every other name
// is UTF-8 on this desktop. Nothing when the bytes are not what their type says (ill-formed UTF-8, an
// undecodable COMPOUND_TEXT): such a text is never shown or written back garbled.
std::optional<std::string> decodeText(std::string_view type, std::string_view bytes);
// Whether the hint's bytes say "secret" (white space around it allowed).
bool saysSecret(std::string_view hint);
// Whether the offer carries files (a file manager's copy) or an image, which a text cannot stand for.
bool carriesFilesOrImage(const std::vector<std::string>& offered);

}  // namespace clipmara::ClipboardMime
