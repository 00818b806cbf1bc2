#pragma once

#include "detection/DetectorRegistry.h"
#include "detectors/DetectionLocale.h"

namespace clipmara {

// The ten detectors with their identifiers and priorities, in start-up order: what the
// application's registry is made of. The locale decides how dates are read and which country's
// numbers need no country code.
DetectorRegistry::Detectors makeStartupDetectors(const DetectionLocale& locale);
// The same for the user's locale as the environment and the interface language of the moment tell it.
DetectorRegistry::Detectors makeStartupDetectors();

}  // namespace clipmara
