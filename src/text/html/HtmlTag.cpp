#include "text/html/HtmlTag.h"

#include "base/Utf8.h"

namespace clipmara::HtmlTag {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Folds both sides, unlike a plain comparison, so callers may pass names in either case; bytes
// outside ASCII must match exactly.
bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

}  // namespace

std::optional<Tag> tagAt(std::string_view text, std::size_t at)
{
    const std::size_t close = text.find('>', at + 1);
    if (close == npos)
        return std::nullopt;
    Tag tag{at, close + 1, false, {}};
    std::size_t p = at + 1;
    if (p < close && text[p] == '/') {
        tag.closing = true;
        ++p;
    }
    while (p < close && isAsciiAlnum(text[p]))
        tag.name.push_back(asciiLower(text[p++]));
    // A name counts only if a space, "/" or the closing ">" follows it. Just ASCII was consumed so
    // far, so `p` is on a character boundary and can be decoded.
    if (p < close && !Utf8::isPatternSpace(Utf8::decode(text, p).codePoint) && text[p] != '/')
        tag.name.clear();  // "<list>" is no "li", "<o:p>" no "o"
    return tag;
}

std::size_t findEnd(std::string_view text, std::size_t from, std::string_view name, std::string_view orStart)
{
    // Names are read as tagAt reads them, without looking for the ">" (a text without one ends
    // no element).
    const std::size_t lastClose = text.rfind('>');
    const auto named = [&](std::size_t at, std::string_view wanted) {
        if (wanted.empty() || at + wanted.size() > text.size() || !equalsNoCase(text.substr(at, wanted.size()), wanted))
            return false;
        const std::size_t after = at + wanted.size();
        return lastClose != npos && lastClose >= after &&
            (text[after] == '>' || text[after] == '/' || isAsciiSpace(text[after]));
    };
    for (std::size_t at = text.find('<', from); at != npos; at = text.find('<', at + 1)) {
        if ((at + 1 < text.size() && text[at + 1] == '/' && named(at + 2, name)) || named(at + 1, orStart))
            return at;
    }
    return npos;
}

std::optional<Attribute> attribute(std::string_view tagText, std::string_view name)
{
    // Starts behind the "<" and passes over the "/" and the tag name, so the name is not taken for
    // an attribute.
    std::size_t p = 1;
    while (p < tagText.size() && (tagText[p] == '/' || isAsciiAlnum(tagText[p])))
        ++p;
    const std::size_t end = tagText.ends_with('>') ? tagText.size() - 1 : tagText.size();
    while (p < end) {
        while (p < end && (isAsciiSpace(tagText[p]) || tagText[p] == '/'))
            ++p;
        const std::size_t nameBegin = p;
        while (p < end && !isAsciiSpace(tagText[p]) && tagText[p] != '=' && tagText[p] != '/')
            ++p;
        const std::string_view found = tagText.substr(nameBegin, p - nameBegin);
        while (p < end && isAsciiSpace(tagText[p]))
            ++p;
        // An attribute without "=", such as "checked", is returned with this empty value; only a
        // missing attribute gives nothing.
        Attribute value{{}, 0};
        if (p < end && tagText[p] == '=') {
            ++p;
            while (p < end && isAsciiSpace(tagText[p]))
                ++p;
            if (p < end && (tagText[p] == '"' || tagText[p] == '\'')) {
                value.quote = tagText[p];
                const std::size_t closing = tagText.find(value.quote, p + 1);
                // A quote that is never closed runs to the end of the tag. `p` then lands beyond
                // `end`, which finishes the loop.
                const std::size_t valueEnd = closing == npos || closing > end ? end : closing;
                value.value = tagText.substr(p + 1, valueEnd - p - 1);
                // The quoted value is skipped as a whole, so in title="a href=b" the inner "href"
                // is not found as an attribute.
                p = valueEnd + 1;
            } else {
                const std::size_t valueBegin = p;
                // A bare value ends only at a space, so the slashes in href=a/b belong to it.
                while (p < end && !isAsciiSpace(tagText[p]))
                    ++p;
                value.value = tagText.substr(valueBegin, p - valueBegin);
            }
        }
        // The first match wins over later duplicates. A stray "=x" has no name and is read past.
        if (!found.empty() && equalsNoCase(found, name))
            return value;
        if (found.empty() && p == nameBegin)
            ++p;
    }
    return std::nullopt;
}

}  // namespace clipmara::HtmlTag
