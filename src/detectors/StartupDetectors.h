#pragma once

#include "detection/DetectorRegistry.h"

namespace clipmara {

// The ten detectors with their identifiers and priorities, in start-up order: what the
// application's registry is made of.
DetectorRegistry::Detectors makeStartupDetectors();

}  // namespace clipmara
