#pragma once

#include "detection/ContentDetecting.h"

namespace clipmara {

// A mainland-China mobile number, optionally with +86 or 86; grouped 3-4-4 with spaces.
class PhoneDetector final : public ContentDetecting {
public:
    using ContentDetecting::ContentDetecting;

    std::optional<DetectedContent> detect(
        std::string_view text, std::optional<std::string_view> htmlData) const override;
};

}  // namespace clipmara
