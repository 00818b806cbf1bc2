#pragma once

#include "detection/ContentDetecting.h"

namespace clipmara {

// A JSON document (object or array) of 2 to 10000 characters once trimmed; the payload is the trimmed text.
class JSONDetector final : public ContentDetecting {
public:
    using ContentDetecting::ContentDetecting;

    std::optional<DetectedContent> detect(
        std::string_view text, std::optional<std::string_view> htmlData) const override;
};

}  // namespace clipmara
