#pragma once

#include "detection/ContentDetecting.h"

namespace clipmara {

// A copy that came with a non-empty HTML flavour; asked last, so any plainer reading wins.
class RichHTMLDetector final : public ContentDetecting {
public:
    using ContentDetecting::ContentDetecting;

    bool requiresHTMLData() const override { return true; }
    std::optional<DetectedContent> detect(
        std::string_view text, std::optional<std::string_view> htmlData) const override;
};

}  // namespace clipmara
