#include "detection/DetectorRegistry.h"

#include "base/Utf8.h"

#include <algorithm>

namespace clipmara {

DetectorRegistry::DetectorRegistry(Detectors detectors) : list(std::move(detectors))
{
    std::erase(list, nullptr);
    std::stable_sort(
        list.begin(), list.end(), [](const auto& a, const auto& b) { return a->priority() < b->priority(); });
}

std::optional<DetectedContent> DetectorRegistry::detect(
    std::string_view text, std::optional<std::string_view> htmlData) const
{
    // A triple-click takes the line end, a careless selection a space: neither hides what the text is.
    text = Utf8::trim(text, Utf8::isPatternSpace);
    for (const auto& detector : list) {
        auto content = detector->detect(text, detector->requiresHTMLData() ? htmlData : std::nullopt);
        if (content)
            return content;
    }
    return std::nullopt;
}

}  // namespace clipmara
