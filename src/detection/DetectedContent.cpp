#include "detection/DetectedContent.h"

#include "detection/JsonText.h"
#include "detection/NumberFormat.h"
#include "localization/DetectionTexts.h"
#include "base/Graphemes.h"

#include <array>

namespace clipmara {

namespace {

struct CaseRow {
    std::string_view typeKey;
    std::string_view iconName;
};

// Indexed by DetectedContent::Case.
constexpr std::array<CaseRow, 10> caseRows{{
    {"url", "link"},
    {"email", "envelope"},
    {"phone", "phone"},
    {"datetime", "calendar"},
    {"color", "paintpalette"},
    {"imageURL", "photo"},
    {"math", "function"},
    {"geo", "location.fill"},
    {"richHTML", "doc.richtext"},
    {"json", "curlybraces"},
}};

// Also the limit for JSON text that cannot be pretty-printed.
constexpr std::size_t richTextPreviewLength = 80;
constexpr std::size_t jsonPreviewLength = 200;

struct Preview {
    std::string operator()(const DetectedContent::Url& c) const { return c.url.absoluteString(); }
    std::string operator()(const DetectedContent::Email& c) const { return c.address; }
    std::string operator()(const DetectedContent::Phone& c) const { return c.number; }
    std::string operator()(const DetectedContent::Datetime& c) const { return c.text; }
    std::string operator()(const DetectedContent::Color& c) const { return c.hex; }
    std::string operator()(const DetectedContent::ImageUrl& c) const { return c.url.absoluteString(); }
    std::string operator()(const DetectedContent::MathExpression& c) const
    {
        // The expression "1/4" with the value 0.25 reads "1/4 = 0.25".
        return c.expression + " = " + NumberFormat::formatNumber(c.value);
    }
    std::string operator()(const DetectedContent::GeoCoordinate& c) const
    {
        // Six decimals are written even for round values: 48.5 becomes "48.500000".
        return NumberFormat::fixed(c.latitude, 6) + ", " + NumberFormat::fixed(c.longitude, 6);
    }
    std::string operator()(const DetectedContent::RichHTML& c) const
    {
        return std::string(Graphemes::prefix(c.plainText, richTextPreviewLength));
    }
    std::string operator()(const DetectedContent::JsonContent& c) const
    {
        // The limit applies to the indented form, so its line breaks and indentation use up part
        // of the 200.
        if (auto pretty = JsonText::prettyPrinted(c.json))
            return std::string(Graphemes::prefix(*pretty, jsonPreviewLength));
        return std::string(Graphemes::prefix(c.json, richTextPreviewLength));
    }
};

struct PreviewCut {
    static bool longer(std::string_view text, std::size_t limit) { return Graphemes::count(text, limit + 1) > limit; }
    bool operator()(const DetectedContent::RichHTML& c) const { return longer(c.plainText, richTextPreviewLength); }
    bool operator()(const DetectedContent::JsonContent& c) const
    {
        if (auto pretty = JsonText::prettyPrinted(c.json))
            return longer(*pretty, jsonPreviewLength);
        return longer(c.json, richTextPreviewLength);
    }
    template <typename Other> bool operator()(const Other&) const { return false; }
};

}  // namespace

std::string_view DetectedContent::typeKey() const
{
    return caseRows[value.index()].typeKey;
}
std::string DetectedContent::displayType() const
{
    return L10n::Detected::text(kind());
}
std::string DetectedContent::iconName() const
{
    return std::string(caseRows[value.index()].iconName);
}
std::string DetectedContent::previewText() const
{
    return std::visit(Preview{}, value);
}
bool DetectedContent::previewIsCut() const
{
    return std::visit(PreviewCut{}, value);
}
std::string DetectedContent::formatNumber(double value)
{
    return NumberFormat::formatNumber(value);
}

}  // namespace clipmara
