#pragma once

#include "detection/ContentDetecting.h"

namespace clipmara {

// Latitude and longitude: a pair of numbers, hemisphere letters, or degrees, minutes and seconds.
class GeoDetector final : public ContentDetecting {
public:
    using ContentDetecting::ContentDetecting;

    std::optional<DetectedContent> detect(std::string_view text, std::optional<std::string_view> htmlData) const override;
};

}  // namespace clipmara
