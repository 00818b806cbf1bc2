#pragma once

#include "detection/ContentDetecting.h"

namespace clipmara {

// A hex colour (#RGB, #RRGGBB, #RRGGBBAA), a CSS rgb()/rgba() function with commas or spaces, or
// an hsl()/hsla() function; also the value of one CSS declaration of a colour ("color: #1e90ff;").
// An alpha below 1 is kept.
class ColorDetector final : public ContentDetecting {
public:
    using ContentDetecting::ContentDetecting;

    std::optional<DetectedContent> detect(
        std::string_view text, std::optional<std::string_view> htmlData) const override;
};

}  // namespace clipmara
