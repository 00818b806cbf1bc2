#pragma once

#include "detection/ContentDetecting.h"

namespace clipmara {

// A web link: http or https with a dotted host, or with localhost or an IP address and a port
// ("http://localhost:3000/api"); a text starting with "www." (read as https); a bare domain with a
// path whose suffix the Public Suffix List names ("example.com/pricing", not "file.txt/notes").
// A link wrapped in "<…>", brackets, quotes or a Markdown link is that link.
// As URL::parse reads links: a text with white space or control characters is none; other
// characters RFC 3986 does not allow (non-ASCII, "<", "|" …) are percent-encoded.
class URLDetector final : public ContentDetecting {
public:
    using ContentDetecting::ContentDetecting;

    std::optional<DetectedContent> detect(
        std::string_view text, std::optional<std::string_view> htmlData) const override;
};

}  // namespace clipmara
