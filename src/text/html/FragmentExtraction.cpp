#include "text/TextProcessor.h"
#include "base/Utf8.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace clipmara {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isLineBreak(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// A decimal integer with an optional sign and nothing else; 0 when the text is not one.
std::int64_t integerOrZero(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return 0;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string withoutEvery(std::string_view text, std::string_view key)
{
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t found = text.find(key, at);
        out.append(text.substr(at, found == npos ? npos : found - at));
        if (found == npos)
            return out;
        at = found + key.size();
    }
}

// The header of the HTML clipboard format gives the fragment as byte offsets.
std::optional<std::string> byOffsetHeader(std::string_view html)
{
    constexpr std::string_view startKey = "StartFragment:";
    constexpr std::string_view endKey = "EndFragment:";
    if (html.find(startKey) == npos)
        return std::nullopt;  // no line can give the start
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::size_t lineBegin = 0;
    while (lineBegin <= html.size()) {
        std::size_t lineEnd = lineBegin;
        std::size_t next = html.size() + 1;
        while (lineEnd < html.size()) {
            const auto decoded = Utf8::decode(html, lineEnd);
            if (isLineBreak(decoded.codePoint)) {
                next = lineEnd + decoded.length;
                break;
            }
            lineEnd += decoded.length;
        }
        const std::string_view line = html.substr(lineBegin, lineEnd - lineBegin);
        if (line.starts_with(startKey))
            start = integerOrZero(withoutEvery(line, startKey));
        else if (line.starts_with(endKey))
            end = integerOrZero(withoutEvery(line, endKey));
        if (line.starts_with('<') && start > 0 && end > 0)
            break;
        lineBegin = next;
    }
    if (start <= 0 || start >= end || static_cast<std::uint64_t>(end) > html.size())
        return std::nullopt;
    const std::string_view fragment =
        html.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    if (!Utf8::isValid(fragment))
        return std::nullopt;  // an offset inside a character, or a header that does not fit the text
    return std::string(fragment);
}

bool isBlank(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto decoded = Utf8::decode(text, at);
        if (!Utf8::isWhiteSpaceOrLineBreak(decoded.codePoint))
            return false;
        at += decoded.length;
    }
    return true;
}

// The text between an opening and a closing marker. When the first closing marker stands before
// the opening one, the first closing marker after it is taken.
std::optional<std::string_view> between(std::string_view html, std::size_t openingEnd, std::string_view closing)
{
    std::size_t closingAt = html.find(closing);
    if (closingAt != npos && closingAt < openingEnd)
        closingAt = html.find(closing, openingEnd);
    if (closingAt == npos)
        return std::nullopt;
    return html.substr(openingEnd, closingAt - openingEnd);
}

std::optional<std::string> byCommentMarkers(std::string_view html)
{
    constexpr std::string_view startMarker = "<!--StartFragment-->";
    const std::size_t start = html.find(startMarker);
    if (start == npos)
        return std::nullopt;
    const auto fragment = between(html, start + startMarker.size(), "<!--EndFragment-->");
    if (!fragment || isBlank(*fragment))
        return std::nullopt;
    return std::string(*fragment);
}

std::optional<std::string> byBody(std::string_view html)
{
    // "<body[^>]*>": the first "<body" that a ">" follows; when the first has none, no later one has.
    const std::size_t start = html.find("<body");
    const std::size_t startEnd = start == npos ? npos : html.find('>', start + 5);
    if (startEnd == npos)
        return std::nullopt;
    const auto body = between(html, startEnd + 1, "</body>");
    if (!body)
        return std::nullopt;
    return std::string(*body);
}

}  // namespace

std::string TextProcessor::extractFragmentHTML(std::string_view html)
{
    if (auto fragment = byOffsetHeader(html); fragment && !fragment->empty())
        return *fragment;
    if (auto fragment = byCommentMarkers(html))
        return *fragment;
    if (auto body = byBody(html))
        return *body;
    return std::string(html);
}

}  // namespace clipmara
