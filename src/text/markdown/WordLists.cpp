#include "text/markdown/WordLists.h"

#include "base/Utf8.h"

#include <algorithm>

namespace clipmara {

std::size_t WordLists::levelOf(std::string_view style)
{
    constexpr std::size_t npos = std::string_view::npos;
    const std::size_t list = style.find("mso-list:");
    if (list == npos)
        return 0;
    // Searched from the list property onward, so a "level" earlier in the style does not count.
    // "mso-list:l0 level2 lfo1" gives 2.
    const std::size_t level = style.find("level", list);
    if (level == npos)
        return 0;
    std::size_t number = 0;
    // Stops after three significant digits, so a long digit run cannot overflow; no digits leave
    // 0, the same as no list.
    for (std::size_t at = level + 5; at < style.size() && style[at] >= '0' && style[at] <= '9' && number < 100; ++at)
        number = number * 10 + static_cast<std::size_t>(style[at] - '0');
    return number;
}

bool WordLists::isMarkerStyle(std::string_view style)
{
    return style.find("mso-list:Ignore") != std::string_view::npos;
}

bool WordLists::isNumberMarker(std::string_view marker)
{
    const std::string_view trimmed = Utf8::trim(marker, [](char32_t c) { return Utf8::isPatternSpace(c); });
    return trimmed.size() >= 2 && (trimmed.back() == '.' || trimmed.back() == ')') &&
        std::all_of(trimmed.begin(), trimmed.end() - 1,
            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

}  // namespace clipmara
