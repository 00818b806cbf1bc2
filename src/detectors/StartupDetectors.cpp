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
#include "localization/CurrentLanguage.h"

#include <array>

namespace clipmara {

namespace {

struct StartupDetector {
    const char* identifier;
    int priority;
    std::shared_ptr<const ContentDetecting> (*make)(std::string identifier, int priority, const DetectionLocale&);
};

template <typename Detector>
std::shared_ptr<const ContentDetecting> make(std::string identifier, int priority, const DetectionLocale&)
{
    return std::make_shared<const Detector>(std::move(identifier), priority);
}

std::shared_ptr<const ContentDetecting> makePhone(std::string identifier, int priority, const DetectionLocale& locale)
{
    return std::make_shared<const PhoneDetector>(std::move(identifier), priority, locale.region);
}

std::shared_ptr<const ContentDetecting> makeDatetime(
    std::string identifier, int priority, const DetectionLocale& locale)
{
    return std::make_shared<const DatetimeDetector>(std::move(identifier), priority, locale.locale);
}

// In registration order. Colour comes before everything; links before image links; math before
// coordinates and dates; rich HTML last, so any plainer reading of a formatted copy wins.
constexpr std::array<StartupDetector, 10> startupDetectors{{
    {"color", 0, make<ColorDetector>},
    {"email", 2, make<EmailDetector>},
    {"url", 3, make<URLDetector>},
    {"imageURL", 4, make<ImageURLDetector>},
    {"phone", 5, makePhone},
    {"json", 6, make<JSONDetector>},
    {"math", 9, make<MathDetector>},
    {"geo", 10, make<GeoDetector>},
    {"datetime", 11, makeDatetime},
    {"richHTML", 13, make<RichHTMLDetector>},
}};

}  // namespace

DetectorRegistry::Detectors makeStartupDetectors(const DetectionLocale& locale)
{
    DetectorRegistry::Detectors detectors;
    for (const auto& detector : startupDetectors)
        detectors.push_back(detector.make(detector.identifier, detector.priority, locale));
    return detectors;
}

DetectorRegistry::Detectors makeStartupDetectors()
{
    return makeStartupDetectors(DetectionLocale::fromEnvironment(CurrentLanguage::code()));
}

}  // namespace clipmara
