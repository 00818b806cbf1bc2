#include "detection/CuewiseAction.h"

#include "detection/HostName.h"

#include "detection/DetectedContent.h"
#include "detection/ServiceSettings.h"
#include "localization/DetectionTexts.h"

#include <algorithm>
#include <tuple>

namespace clipmara {

namespace {

struct ActionRow {
    std::string_view key;
    std::string_view iconName;
};

// Indexed by CuewiseAction::Case.
constexpr std::array<ActionRow, CuewiseActions::allCases.size()> actionRows{{
    {"openBrowser", "safari"},
    {"openMail", "envelope"},
    {"callPhone", "phone"},
    {"addToCalendar", "calendar.badge.plus"},
    {"copyColorHex", "number"},
    {"copyColorRGB", "number.square"},
    {"copyResult", "doc.on.doc"},
    {"openMapLocation", "location.fill"},
    {"convertToMarkdown", "arrow.down.doc"},
    {"convertToPlainText", "text.alignleft"},
    {"formatJSON", "text.alignleft"},
    {"minifyJSON", "arrow.up.and.down.text.horizontal"},
    {"openRepo", "terminal"},
}};

using Actions = std::vector<CuewiseAction>;

// Indexed by DetectedContent::Case; a url may add openRepo.
const std::array<Actions, 10>& actionsByCase()
{
    // Built on the first call and shared afterwards. The rows stand in the order of the payload
    // alternatives, so the second openBrowser row is the one for image links.
    static const std::array<Actions, 10> table{{
        {CuewiseAction::openBrowser},
        {CuewiseAction::openMail},
        {CuewiseAction::callPhone},
        {CuewiseAction::addToCalendar},
        {CuewiseAction::copyColorHex, CuewiseAction::copyColorRGB},
        {CuewiseAction::openBrowser},
        {CuewiseAction::copyResult},
        {CuewiseAction::openMapLocation},
        {CuewiseAction::convertToMarkdown, CuewiseAction::convertToPlainText},
        {CuewiseAction::formatJSON, CuewiseAction::minifyJSON},
    }};
    return table;
}

}  // namespace

const std::array<CuewiseAction, CuewiseActions::allCases.size()>& CuewiseAction::allCases()
{
    static const auto cases = std::apply(
        [](auto... each) { return std::array<CuewiseAction, sizeof...(each)>{each...}; }, CuewiseActions::allCases);
    return cases;
}

bool CuewiseAction::isRepositoryLink(const DetectedContent& content)
{
    // Gives null for an image link too, which therefore gets no openRepo even on a code host.
    const auto* link = content.as<DetectedContent::Url>();
    if (!link)
        return false;
    // Two non-empty path segments are required: "/a/b" passes, "/a/" has only one and fails.
    return HostName::isOnCodeHost(link->url) && link->url.pathSegments().size() >= 2;
}

std::vector<CuewiseAction> CuewiseAction::actions(const DetectedContent& content)
{
    // A copy, since openRepo may be appended and the shared table has to stay as it is.
    Actions actions = actionsByCase()[static_cast<std::size_t>(content.kind())];
    if (isRepositoryLink(content))
        actions.push_back(openRepo);
    return actions;
}

std::string_view CuewiseAction::key() const
{
    return actionRows[value].key;
}
std::string CuewiseAction::displayName() const
{
    return L10n::Action::text(value);
}
std::string CuewiseAction::iconName() const
{
    return std::string(actionRows[value].iconName);
}

}  // namespace clipmara
