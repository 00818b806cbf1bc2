#pragma once

#include "detection/ContentDetecting.h"

namespace clipmara {

// A whole text that is one e-mail address, the payload the text as copied; or a "mailto:" link to
// one, or an address wrapped as links are ("<…>", a Markdown link), the payload the address alone.
class EmailDetector final : public ContentDetecting {
public:
    using ContentDetecting::ContentDetecting;

    std::optional<DetectedContent> detect(
        std::string_view text, std::optional<std::string_view> htmlData) const override;
};

}  // namespace clipmara
