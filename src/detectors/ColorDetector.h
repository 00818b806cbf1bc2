#pragma once

#include "detection/ContentDetecting.h"

namespace clipmara {

// A hex colour (#RGB, #RRGGBB, #RRGGBBAA) or a CSS rgb()/rgba() function; an alpha below 1 is kept.
class ColorDetector final : public ContentDetecting {
public:
    using ContentDetecting::ContentDetecting;

    std::optional<DetectedContent> detect(
        std::string_view text, std::optional<std::string_view> htmlData) const override;
};

}  // namespace clipmara
