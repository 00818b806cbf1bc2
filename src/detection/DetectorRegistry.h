#pragma once

#include "detection/ContentDetecting.h"

#include <memory>
#include <vector>

namespace clipmara {

// The detectors in ascending priority (equal priorities in the order given); the first that
// recognises a text wins. Made once at start and unchangeable afterwards.
class DetectorRegistry {
public:
    using Detectors = std::vector<std::shared_ptr<const ContentDetecting>>;

    // Null entries are left out.
    explicit DetectorRegistry(Detectors detectors = {});

    const Detectors& detectors() const { return list; }

    // The text is handed on without the white space and line breaks around it; htmlData goes only to
    // the detectors that ask for it.
    std::optional<DetectedContent> detect(std::string_view text, std::optional<std::string_view> htmlData) const;

private:
    Detectors list;
};

}  // namespace clipmara
