#pragma once

#include "detection/DetectorRegistry.h"

namespace clipmara {

// Creates the ten detectors with their identifiers and priorities, registers them in start-up
// order and locks the registry.
void registerStartupDetectors(DetectorRegistry& registry);

}  // namespace clipmara
