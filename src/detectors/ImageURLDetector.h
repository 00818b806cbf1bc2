#pragma once

#include "detection/ContentDetecting.h"

namespace clipmara {

// A link of any scheme whose file name ends in an image extension (before the end or a "?"); also
// wrapped as links are ("<…>", a Markdown image).
class ImageURLDetector final : public ContentDetecting {
public:
    using ContentDetecting::ContentDetecting;

    std::optional<DetectedContent> detect(
        std::string_view text, std::optional<std::string_view> htmlData) const override;
};

}  // namespace clipmara
