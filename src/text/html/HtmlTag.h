#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One tag of clipboard HTML, read without a parser: from "<" to the next ">".
namespace clipmara::HtmlTag {

struct Tag {
    std::size_t begin;
    std::size_t end;  // after the ">"
    bool closing;
    std::string name;  // lower-case ASCII; empty for comments, declarations and prefixed names
};

// The tag at a "<", or nothing when no ">" follows (then no later "<" starts a tag either).
std::optional<Tag> tagAt(std::string_view text, std::size_t at);

struct Attribute {
    std::string_view value;  // as written, references not decoded
    char quote;  // '"', '\'' or 0 for a bare value
};

// The first attribute of that name (ASCII, any case) in the tag's text.
std::optional<Attribute> attribute(std::string_view tagText, std::string_view name);

}  // namespace clipmara::HtmlTag
