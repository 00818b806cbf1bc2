#pragma once

#include "detection/ContentDetecting.h"

namespace clipmara {

// A short arithmetic expression with a finite value; the payload keeps the text as copied.
class MathDetector final : public ContentDetecting {
public:
    using ContentDetecting::ContentDetecting;

    std::optional<DetectedContent> detect(
        std::string_view text, std::optional<std::string_view> htmlData) const override;
};

}  // namespace clipmara
