#include "detectors/JSONDetector.h"

#include "detection/JsonText.h"
#include "detectors/TextScan.h"
#include "base/Graphemes.h"
#include "base/Utf8.h"

namespace clipmara {

namespace {

constexpr std::size_t longestDocument = 10000;  // characters

}  // namespace

std::optional<DetectedContent> JSONDetector::detect(std::string_view text, std::optional<std::string_view>) const
{
    const std::string_view trimmed = Utf8::trim(text, Utf8::isPatternSpace);
    // The cheap tests first keep large or non-JSON texts away from the parser.
    if (trimmed.size() < 2 || (trimmed.front() != '{' && trimmed.front() != '[') ||
        (trimmed.back() != '}' && trimmed.back() != ']'))
        return std::nullopt;
    const std::size_t characters = Graphemes::count(trimmed, longestDocument + 1);
    if (characters <= 1 || characters > longestDocument || !JsonText::isDocument(trimmed))
        return std::nullopt;
    return DetectedContent::jsonContent(std::string(trimmed));
}

}  // namespace clipmara
