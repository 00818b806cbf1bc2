#pragma once

#include "detection/DetectedContent.h"
#include "detection/NumberFormat.h"

#include "detection/ContentDetecting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace clipmara::testing {

// One line per content, so a table row states case and payload together:
// "url https://…", "color #FF8800 1,0.533…,0,1", "math 14", "geo 39.9,116.4", "datetime 14:30", "-".
inline std::string describe(const std::optional<DetectedContent>& content)
{
    if (!content)
        return "-";
    const auto number = [](double v) { return NumberFormat::shortestRoundTrip(v); };
    if (auto p = content->as<DetectedContent::Url>())
        return "url " + p->url.absoluteString();
    if (auto p = content->as<DetectedContent::ImageUrl>())
        return "imageURL " + p->url.absoluteString();
    if (auto p = content->as<DetectedContent::Email>())
        return "email " + p->address;
    if (auto p = content->as<DetectedContent::Phone>())
        return "phone " + p->number;
    if (auto p = content->as<DetectedContent::Datetime>())
        return "datetime " + p->text;
    if (auto p = content->as<DetectedContent::Color>())
        return "color " + p->hex + " " + number(p->color.red) + "," + number(p->color.green) + "," +
            number(p->color.blue) + "," + number(p->color.alpha);
    if (auto p = content->as<DetectedContent::MathExpression>())
        return "math " + DetectedContent::formatNumber(p->value);
    if (auto p = content->as<DetectedContent::GeoCoordinate>())
        return "geo " + number(p->latitude) + "," + number(p->longitude);
    if (auto p = content->as<DetectedContent::RichHTML>())
        return "richHTML " + p->plainText + " | " + p->htmlData;
    if (auto p = content->as<DetectedContent::JsonContent>())
        return "json " + p->json;
    return "?";
}

// Each text, handed to the detector without HTML, must give the described content.
inline void expectDetections(
    const ContentDetecting& detector, const std::vector<std::pair<std::string, std::string>>& cases)
{
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(describe(detector.detect(text, std::nullopt)), expected) << "text: \"" << text << "\"";
}

}  // namespace clipmara::testing
