#pragma once

#include "detection/DetectedContent.h"

#include <string>
#include <vector>

namespace clipmara::testing {

// One content of every kind, as the detectors would hand them over.
struct NamedContent {
    std::string name;
    DetectedContent content;
};

// The text must be something URL::parse accepts, because the result is dereferenced without a
// check.
inline DetectedContent link(const char* text)
{
    return DetectedContent::url(*URL::parse(text));
}

inline std::vector<NamedContent> everyKind()
{
    using namespace std::chrono;
    return {
        {"url", link("https://github.com/clipmara/clipmara")},
        {"email", DetectedContent::email("someone@example.org")},
        {"phone", DetectedContent::phone("+49 30 1234 5678")},
        {"datetime", DetectedContent::datetime(TimePoint(milliseconds(1760000000000)), "2025-10-09 10:53")},
        {"color", DetectedContent::color({1.0, 0.5, 0.0, 1.0}, "#FF8000")},
        {"imageURL", DetectedContent::imageURL(*URL::parse("https://example.org/pictures/harbour-at-night.png"))},
        {"mathExpression", DetectedContent::mathExpression("12*(3+4)", 84)},
        {"geoCoordinate", DetectedContent::geoCoordinate(-33.8, 151.2)},
        {"richHTML",
            DetectedContent::richHTML("Hello world, this is formatted text that came from a browser page with a table",
                "<p>Hello <b>world</b></p>")},
        {"jsonContent",
            DetectedContent::jsonContent(
                R"({"name":"Clipmara","modes":["disabled","plainText","cuewise"],"panel":{"width":280,"height":196}})")},
    };
}

}  // namespace clipmara::testing
