#pragma once

#include <iosfwd>

namespace clipmara {

class DetectorRegistry;

namespace StartUp {

// The last launch steps: the detectors registered in their fixed order and locked, and the banner
// written to the output, one flushed line at a time.
void finishLaunching(DetectorRegistry& registry, std::ostream& output);

}  // namespace StartUp

}  // namespace clipmara
