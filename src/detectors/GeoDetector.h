#pragma once

#include "detection/ContentDetecting.h"

namespace clipmara {

// Latitude and longitude: a pair of numbers, hemisphere letters, or degrees, minutes and seconds.
class GeoDetector final : public ContentDetecting {
public:
    using ContentDetecting::ContentDetecting;

    std::optional<DetectedContent> detect(
        std::string_view text, std::optional<std::string_view> htmlData) const override;

    // Exactly two decimals with two or more fraction digits each, the second's sign attached,
    // apart by a comma and/or white space, that form a pair in range: "40.7128, -74.0060".
    static bool isDecimalPair(std::string_view text);
};

}  // namespace clipmara
