#include "text/markdown/LinePrefix.h"

#include <algorithm>

namespace clipmara {

using namespace MarkdownMarkers;

std::string MarkdownMarkers::expandedSteps(std::string_view steps)
{
    std::string text;
    for (char step : steps) {
        if (step == padStep)
            text.push_back(' ');
        else
            text.append(step == quoteStep ? quoteText : indentText);
    }
    return text;
}

void LinePrefix::dropPadding()
{
    while (prefix.ends_with(padStep))
        prefix.pop_back();
}

std::size_t LinePrefix::closeLast(char step)
{
    const std::size_t last = prefix.rfind(step);
    if (last == std::string::npos)
        return 0;
    std::size_t lists = 0;
    while (prefix.size() > last) {
        lists += prefix.back() == indentStep ? 1 : 0;
        prefix.pop_back();
    }
    return lists;
}

std::size_t LinePrefix::written(std::size_t size) const
{
    std::size_t levels = 0;
    for (std::size_t at = 0; at < size; ++at) {
        // Padding does not count as a level, so it stays with its list. Eight padded lists fill 16
        // steps, and a ninth level at index 16 ends the result there.
        if (prefix[at] != padStep && ++levels > maxLevels)
            return at;
    }
    return size;
}

void LinePrefix::writeTo(std::string& out, std::size_t dropped) const
{
    // The dropped steps go before the depth limit applies: of nine levels less one, all eight are
    // written.
    out.append(prefix, 0, written(prefix.size() - std::min(dropped, prefix.size())));
}

std::string LinePrefix::literal() const
{
    return expandedSteps(std::string_view(prefix).substr(0, written(prefix.size())));
}

}  // namespace clipmara
