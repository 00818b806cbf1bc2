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

// Walks the text from tag to tag: `onText(piece)` with the text before each tag and after the
// last, `onTag(tag)` with each tag, which returns where the walk goes on (the tag's end, or
// further when it read past it). "<>" is text, and so is everything from a "<" without a later ">".
template <typename OnText, typename OnTag> void walk(std::string_view text, OnText onText, OnTag onTag)
{
    std::size_t copied = 0;
    for (std::size_t at = text.find('<'); at != std::string_view::npos;) {
        if (at + 1 < text.size() && text[at + 1] == '>') {
            at = text.find('<', at + 1);
            continue;
        }
        const auto tag = tagAt(text, at);
        if (!tag)
            break;
        onText(text.substr(copied, at - copied));
        copied = onTag(*tag);
        at = text.find('<', copied);
    }
    onText(text.substr(copied));
}

// Where the first end tag of that name (ASCII, any case: "</style >") begins, from `from` on;
// npos when there is none. Also stops at a start tag named `orStart` when one is given.
std::size_t findEnd(std::string_view text, std::size_t from, std::string_view name, std::string_view orStart = {});

// The first attribute of that name (ASCII, any case) in the tag's text.
std::optional<Attribute> attribute(std::string_view tagText, std::string_view name);

}  // namespace clipmara::HtmlTag
