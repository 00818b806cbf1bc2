#include "actions/ActionExecutor.h"

#include "actions/CalendarEvent.h"

#include "detection/ColorText.h"
#include "detection/DetectedContent.h"
#include "detection/HostName.h"
#include "detection/JsonText.h"
#include "detection/NumberFormat.h"
#include "detection/ServiceSettings.h"
#include "localization/L10n.h"
#include "localization/CurrentLanguage.h"
#include "base/Utf8.h"
#include "base/Uuid.h"
#include "ports/Workspace.h"
#include "text/TextProcessor.h"

#include <boost/url/parse.hpp>
#include <boost/url/url.hpp>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clipmara::ActionExecutor {

namespace {

// What an operation leaves for the desktop: a link to hand over, or how opening went.
struct Handover {
    // When set, the link decides: execute ignores the outcome below and reports the desktop's
    // answer instead.
    std::optional<std::string> link;
    ActionOutcome outcome = ActionOutcome::done;
};

// Passed by value, but it holds only references, one of them to a local of execute, so an
// operation must not keep it for later.
struct Services {
    const WriteText& writeText;
    Workspace& workspace;
    Handover& handover;

    void write(std::string_view text) const
    {
        // Without a writer the text is dropped, and the action still counts as done.
        if (writeText)
            writeText(text);
    }
};

using Operation = void (*)(const DetectedContent&, Services);

// The link as a URL, if it parses; only parsed links are handed to the desktop, and one that does
// not parse is one that could not be opened.
void openIfLink(std::string_view link, Services services)
{
    if (auto url = URL::parse(link))
        services.handover.link = url->absoluteString();
    else
        services.handover.outcome = ActionOutcome::notOpened;
}

void openBrowser(const DetectedContent& content, Services services)
{
    if (const auto* link = content.as<DetectedContent::Url>())
        openIfLink(link->url.absoluteString(), services);
    else if (const auto* image = content.as<DetectedContent::ImageUrl>())
        openIfLink(image->url.absoluteString(), services);
}

void openMail(const DetectedContent& content, Services services)
{
    if (const auto* email = content.as<DetectedContent::Email>())
        openIfLink("mailto:" + std::string(Utf8::trim(email->address, Utf8::isWhiteSpaceOrLineBreak)), services);
}

// Characters with a numeric value (digits of any script, as the telephony link keeps them) and "+".
std::string dialableCharacters(std::string_view number)
{
    std::string kept;
    std::size_t at = 0;
    while (at < number.size()) {
        // U8_NEXT moves the position past at least one byte, so the loop ends on malformed input
        // too; it then gives a negative value, and those bytes are left out. "+1 (555) 010-99"
        // becomes "+155501099".
        const std::size_t begin = at;
        UChar32 c = 0;
        U8_NEXT(number.data(), at, number.size(), c);
        if (c == '+' || (c >= 0 && u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE))
            kept.append(number.substr(begin, at - begin));
    }
    return kept;
}

void callPhone(const DetectedContent& content, Services services)
{
    if (const auto* phone = content.as<DetectedContent::Phone>())
        openIfLink("tel:" + dialableCharacters(phone->number), services);
}

// How the date reads in the event text: the pattern itself, or a skeleton whose pattern the
// locale's data gives.
struct DatePattern {
    std::string_view language;
    const char* locale;
    const char* pattern;
    bool isSkeleton;
};

// By interface language; the last one for any other.
constexpr std::array<DatePattern, 5> datePatterns{{
    {"zh-Hans", "zh_CN", "yyyy年M月d日 HH:mm", false},
    {"ja", "ja_JP", "yMMMMdHHmm", true},
    {"fr", "fr_FR", "yMMMMdHHmm", true},
    {"de", "de_DE", "yMMMMdHHmm", true},
    {"en", "en_US", "MMM d, yyyy HH:mm", false},
}};

// In the system time zone, in the interface language.
std::string formattedDate(TimePoint date)
{
    const std::string_view language = CurrentLanguage::code();
    const DatePattern& chosen = *std::find_if(datePatterns.begin(), datePatterns.end() - 1,
        [&](const DatePattern& pattern) { return pattern.language == language; });
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(chosen.locale);
    icu::UnicodeString pattern = icu::UnicodeString::fromUTF8(chosen.pattern);
    if (chosen.isSkeleton) {
        const std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        if (U_FAILURE(status))
            return {};
        pattern = generator->getBestPattern(pattern, status);
    }
    icu::SimpleDateFormat formatter(pattern, locale, status);
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString formatted;
    formatter.format(static_cast<UDate>(date.time_since_epoch().count()), formatted);
    std::string text;
    formatted.toUTF8String(text);
    return text;
}

// The event as text, wholly in the interface language.
std::string eventText(const DetectedContent::Datetime& datetime)
{
    const std::string separator = L10n::calendarLabelSeparator();
    std::string text = L10n::calendarEventTitle();
    text.append("\n").append(L10n::calendarTime()).append(separator).append(formattedDate(datetime.date));
    text.append("\n").append(L10n::calendarOriginal()).append(separator).append(datetime.text);
    return text;
}

// The event goes to the calendar program as an iCalendar file; where none takes it, its text goes
// on the clipboard for the user to paste, and the user hears why.
void addToCalendar(const DetectedContent& content, Services services)
{
    const auto* datetime = content.as<DetectedContent::Datetime>();
    if (!datetime)
        return;
    if (const auto calendar = services.workspace.calendarApplication()) {
        CalendarEvent::Event event;
        event.start = datetime->date;
        event.title = CalendarEvent::titleFrom(datetime->text);
        if (event.title.empty())
            event.title = L10n::calendarEventTitle();
        if (event.title != datetime->text)
            event.description = datetime->text;
        event.uid = Uuid::random().string();
        event.stamp = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
        event.zone = CalendarEvent::systemZone();
        if (services.workspace.openEvent(*calendar, CalendarEvent::icsText(event)))
            return;
    }
    services.write(eventText(*datetime));
    services.handover.outcome = ActionOutcome::notOpened;
}

void copyColorHex(const DetectedContent& content, Services services)
{
    if (const auto* color = content.as<DetectedContent::Color>())
        services.write(color->hex);
}

// "rgba(…)" with the alpha of a see-through colour.
void copyColorRGB(const DetectedContent& content, Services services)
{
    if (const auto* color = content.as<DetectedContent::Color>())
        services.write(ColorText::rgbText(color->color, color->alpha));
}

void copyResult(const DetectedContent& content, Services services)
{
    if (const auto* math = content.as<DetectedContent::MathExpression>())
        services.write(NumberFormat::formatNumber(math->value));
}

void openMapLocation(const DetectedContent& content, Services services)
{
    const auto* geo = content.as<DetectedContent::GeoCoordinate>();
    if (!geo)
        return;
    const std::string place =
        NumberFormat::shortestRoundTrip(geo->latitude) + "," + NumberFormat::shortestRoundTrip(geo->longitude);
    openIfLink(ServiceSettings::current().mapBaseURL + "?ll=" + place + "&q=" + place, services);
}

void convertToMarkdown(const DetectedContent& content, Services services)
{
    const auto* rich = content.as<DetectedContent::RichHTML>();
    // Without HTML nothing is written, so the clipboard keeps what it holds.
    if (!rich || rich->htmlData.empty())
        return;
    services.write(TextProcessor::smartMarkdown(rich->htmlData, rich->plainText));
}

// Any content has a text to purify.
void convertToPlainText(const DetectedContent& content, Services services)
{
    const auto* rich = content.as<DetectedContent::RichHTML>();
    // Rich content gives its full plain text; every other kind gives its preview text.
    services.write(TextProcessor::plainText(rich ? rich->plainText : content.previewText()));
}

void formatJSON(const DetectedContent& content, Services services)
{
    if (const auto* json = content.as<DetectedContent::JsonContent>()) {
        // JSON that cannot be formatted leaves the clipboard alone, and the action still reports
        // done.
        if (auto pretty = JsonText::prettyPrinted(json->json))
            services.write(*pretty);
    }
}

void minifyJSON(const DetectedContent& content, Services services)
{
    if (const auto* json = content.as<DetectedContent::JsonContent>()) {
        if (auto compact = JsonText::minified(json->json))
            services.write(*compact);
    }
}

constexpr std::size_t repositoryPathDepth = 2;

// The link cut down to owner and repository, scheme, user, host and port kept. Query and fragment
// belong to the deeper page and go with it. Nothing when the link is on no code host or has no
// repository path.
std::optional<std::string> repositoryLink(const URL& url)
{
    // For a code host, "/owner/repo/issues/7?tab=x" becomes "/owner/repo".
    if (!HostName::isOnCodeHost(url))
        return std::nullopt;
    const auto segments = url.pathSegments();
    // A lone "/owner" has one segment and names no repository. This check also keeps the loop
    // below within the segments.
    if (segments.size() < repositoryPathDepth)
        return std::nullopt;
    std::string path;
    for (std::size_t i = 0; i < repositoryPathDepth; ++i)
        path.append("/").append(segments[i]);
    // Editing the parsed link instead of joining strings keeps the scheme, user, host and port as
    // they were.
    auto parsed = boost::urls::parse_uri_reference(url.absoluteString());
    if (!parsed)
        return std::nullopt;
    boost::urls::url rebuilt(*parsed);
    rebuilt.set_path(path);
    rebuilt.remove_query();
    rebuilt.remove_fragment();
    return std::string(rebuilt.buffer());
}

void openRepo(const DetectedContent& content, Services services)
{
    const auto* link = content.as<DetectedContent::Url>();
    if (!link)
        return;
    // A link that cannot be cut down is opened whole, so the action still leads somewhere.
    openIfLink(repositoryLink(link->url).value_or(link->url.absoluteString()), services);
}

// Indexed by CuewiseAction::Case.
constexpr std::array<Operation, 13> operations{
    openBrowser,
    openMail,
    callPhone,
    addToCalendar,
    copyColorHex,
    copyColorRGB,
    copyResult,
    openMapLocation,
    convertToMarkdown,
    convertToPlainText,
    formatJSON,
    minifyJSON,
    openRepo,
};

}  // namespace

void execute(CuewiseAction action, const DetectedContent& content, const WriteText& writeText, Workspace& workspace,
    Reported reported)
{
    Handover handover;
    // The enumerator's number picks the table entry, so both orders must stay the same: number 2
    // runs callPhone. A new action needs its operation at the matching position.
    const auto index = static_cast<std::size_t>(static_cast<CuewiseAction::Case>(action));
    // A number beyond the table runs nothing and is reported as done.
    if (index < operations.size())
        operations[index](content, Services{writeText, workspace, handover});
    // No link means that everything has already happened, so the report comes before execute
    // returns.
    if (!handover.link) {
        if (reported)
            reported(handover.outcome);
        return;
    }
    // The answer may come after execute has returned, so the callback owns the reporter and refers
    // to none of the locals here.
    workspace.openLink(*handover.link, [reported = std::move(reported)](bool accepted) {
        if (reported)
            reported(accepted ? ActionOutcome::done : ActionOutcome::notOpened);
    });
}

}  // namespace clipmara::ActionExecutor
