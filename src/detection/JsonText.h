#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// Re-writing JSON documents whose top level is an object or an array (RFC 8259, strict:
// no comments, no trailing commas, no NaN, well-formed UTF-8). Members keep their order; finding a
// member is linear in the members of its object, fine for the documents the JSON detector admits.
namespace JsonText {

// Whether the text is such a document.
bool isDocument(std::string_view text);
// One member or element per line, indented by two spaces per level; nothing when the text is no document.
std::optional<std::string> prettyPrinted(std::string_view text);
// No white space between tokens; nothing when the text is no document.
std::optional<std::string> minified(std::string_view text);

}  // namespace JsonText

}  // namespace clipmara
