#pragma once

#include "detection/ContentDetecting.h"

namespace clipmara {

// A whole text that is one e-mail address; the payload is the text as copied.
class EmailDetector final : public ContentDetecting {
public:
    using ContentDetecting::ContentDetecting;

    std::optional<DetectedContent> detect(
        std::string_view text, std::optional<std::string_view> htmlData) const override;
};

}  // namespace clipmara
