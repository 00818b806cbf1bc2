#include "detectors/RichHTMLDetector.h"

namespace clipmara {

std::optional<DetectedContent> RichHTMLDetector::detect(
    std::string_view text, std::optional<std::string_view> htmlData) const
{
    if (!htmlData || htmlData->empty())
        return std::nullopt;
    return DetectedContent::richHTML(std::string(text), std::string(*htmlData));
}

}  // namespace clipmara
