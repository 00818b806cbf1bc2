#include "detectors/LinkText.h"

#include <array>

namespace clipmara::LinkText {

namespace {

struct Marks {
    std::string_view open;
    std::string_view close;
};

constexpr std::array<Marks, 10> wrappingMarks{{
    {"<", ">"},
    {"(", ")"},
    {"\"", "\""},
    {"'", "'"},
    {"`", "`"},
    {"\u201C", "\u201D"},
    {"\u2018", "\u2019"},
    {"\u00AB", "\u00BB"},
    {"\u300C", "\u300D"},
    {"\u201E", "\u201C"},
}};

// "[label](target)" or "![alt](target "title")": the target.
std::optional<std::string_view> markdownTarget(std::string_view text)
{
    if (text.starts_with('!'))
        text.remove_prefix(1);
    if (!text.starts_with('[') || !text.ends_with(')'))
        return std::nullopt;
    const std::size_t labelEnd = text.find("](");
    if (labelEnd == std::string_view::npos)
        return std::nullopt;
    std::string_view target = text.substr(labelEnd + 2, text.size() - labelEnd - 3);
    if (const std::size_t title = target.find(' '); title != std::string_view::npos)
        target = target.substr(0, title);
    if (target.starts_with('<') && target.ends_with('>') && target.size() >= 2)
        target = target.substr(1, target.size() - 2);
    return target;
}

}  // namespace

std::optional<std::string_view> unwrapped(std::string_view text)
{
    std::optional<std::string_view> inner = markdownTarget(text);
    for (std::size_t i = 0; !inner && i < wrappingMarks.size(); ++i) {
        const auto& [open, close] = wrappingMarks[i];
        if (text.size() >= open.size() + close.size() && text.starts_with(open) && text.ends_with(close))
            inner = text.substr(open.size(), text.size() - open.size() - close.size());
    }
    if (!inner || inner->empty())
        return std::nullopt;
    return inner;
}

}  // namespace clipmara::LinkText
