#pragma once

#include "detection/ContentDetecting.h"

#include <memory>
#include <vector>

namespace clipmara {

// The detectors in ascending priority (equal priorities in registration order); the first that
// recognises a text wins. Filled once at start and then locked.
class DetectorRegistry {
public:
    static DetectorRegistry& shared();

    // Ignored once locked.
    void registerDetector(std::shared_ptr<const ContentDetecting> detector);
    bool locked() const { return isLocked; }
    void lock() { isLocked = true; }

    const std::vector<std::shared_ptr<const ContentDetecting>>& detectors() const { return list; }

    // htmlData goes only to the detectors that ask for it.
    std::optional<DetectedContent> detect(std::string_view text, std::optional<std::string_view> htmlData) const;

private:
    std::vector<std::shared_ptr<const ContentDetecting>> list;
    bool isLocked = false;
};

}  // namespace clipmara
