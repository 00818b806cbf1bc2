#pragma once

#include "detection/DetectedContent.h"

#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// One recogniser of one kind of content. detect is pure: it changes nothing, never throws, and
// answers "nothing" for a text it does not recognise.
class ContentDetecting {
public:
    ContentDetecting(std::string identifier, int priority) : id(std::move(identifier)), rank(priority) { }
    virtual ~ContentDetecting() = default;

    // A short stable name ("color", "url" …).
    const std::string& identifier() const { return id; }
    // Smaller numbers are asked first.
    int priority() const { return rank; }
    // Only detectors that answer true are handed the clipboard's HTML flavour.
    virtual bool requiresHTMLData() const { return false; }

    // text: the clipboard text exactly as copied (UTF-8, possibly ill-formed); htmlData: raw bytes.
    virtual std::optional<DetectedContent> detect(
        std::string_view text, std::optional<std::string_view> htmlData) const = 0;

private:
    std::string id;
    int rank;
};

}  // namespace clipmara
