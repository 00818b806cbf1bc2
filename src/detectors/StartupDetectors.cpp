#include "detectors/StartupDetectors.h"

#include "detectors/ColorDetector.h"
#include "detectors/DatetimeDetector.h"
#include "detectors/EmailDetector.h"
#include "detectors/GeoDetector.h"
#include "detectors/ImageURLDetector.h"
#include "detectors/JSONDetector.h"
#include "detectors/MathDetector.h"
#include "detectors/PhoneDetector.h"
#include "detectors/RichHTMLDetector.h"
#include "detectors/URLDetector.h"

#include <array>

namespace clipmara {

namespace {

struct StartupDetector {
    const char* identifier;
    int priority;
    std::shared_ptr<const ContentDetecting> (*make)(std::string identifier, int priority);
};

template <typename Detector> std::shared_ptr<const ContentDetecting> make(std::string identifier, int priority)
{
    return std::make_shared<const Detector>(std::move(identifier), priority);
}

// In registration order. Colour comes before everything; links before image links; math before
// coordinates and dates; rich HTML last, so any plainer reading of a formatted copy wins.
constexpr std::array<StartupDetector, 10> startupDetectors{{
    {"color", 0, make<ColorDetector>},
    {"email", 2, make<EmailDetector>},
    {"url", 3, make<URLDetector>},
    {"imageURL", 4, make<ImageURLDetector>},
    {"phone", 5, make<PhoneDetector>},
    {"json", 6, make<JSONDetector>},
    {"math", 9, make<MathDetector>},
    {"geo", 10, make<GeoDetector>},
    {"datetime", 11, make<DatetimeDetector>},
    {"richHTML", 13, make<RichHTMLDetector>},
}};

}  // namespace

DetectorRegistry::Detectors makeStartupDetectors()
{
    DetectorRegistry::Detectors detectors;
    for (const auto& detector : startupDetectors)
        detectors.push_back(detector.make(detector.identifier, detector.priority));
    return detectors;
}

}  // namespace clipmara
