#include "detectors/ImageURLDetector.h"

#include "detectors/LinkText.h"

#include <algorithm>
#include <array>

namespace clipmara {

namespace {

constexpr std::array<std::string_view, 9> imageExtensions{
    ".png", ".jpg", ".jpeg", ".gif", ".webp", ".bmp", ".svg", ".heic", ".avif"};

// The extensions are ASCII and no other character lower-cases onto them, so comparing ASCII
// letters without case is the same as lower-casing the whole text first.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase)
{
    return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
        [](char c, char lower) { return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == lower; });
}

bool endsWithExtension(std::string_view text)
{
    return std::any_of(imageExtensions.begin(), imageExtensions.end(), [&](std::string_view extension) {
        return text.size() >= extension.size() &&
            equalsIgnoringCase(text.substr(text.size() - extension.size()), extension);
    });
}

// An extension right before a "?" (a query after the file name).
bool hasExtensionBeforeQuery(std::string_view text)
{
    for (std::size_t query = text.find('?'); query != std::string_view::npos; query = text.find('?', query + 1)) {
        if (endsWithExtension(text.substr(0, query)))
            return true;
    }
    return false;
}

std::optional<DetectedContent> imageLink(std::string_view text)
{
    if (!endsWithExtension(text) && !hasExtensionBeforeQuery(text))
        return std::nullopt;
    auto url = URL::parse(text);
    if (!url || !url->scheme())
        return std::nullopt;
    return DetectedContent::imageURL(std::move(*url));
}

}  // namespace

std::optional<DetectedContent> ImageURLDetector::detect(std::string_view text, std::optional<std::string_view>) const
{
    if (auto link = imageLink(text))
        return link;
    // "![a chart](ftp://…/chart.png)", "<file:///tmp/a.png>": the link itself.
    if (const auto inner = LinkText::unwrapped(text))
        return imageLink(*inner);
    return std::nullopt;
}

}  // namespace clipmara
