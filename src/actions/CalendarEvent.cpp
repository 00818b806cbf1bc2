#include "actions/CalendarEvent.h"

#include "base/Graphemes.h"
#include "base/Utf8.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/vtzone.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace clipmara::CalendarEvent {

namespace {

constexpr std::size_t maxLineOctets = 75;
constexpr std::size_t titleLength = 120;

// Writes content lines, folded: a longer line goes on in lines that begin with one space.
class Lines {
public:
    void add(std::string_view line)
    {
        std::size_t room = maxLineOctets;
        std::size_t at = 0;
        while (line.size() - at > room) {
            std::size_t cut = at + room;
            // Back to the start of the character the cut would split.
            while (cut > at && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
                --cut;
            out.append(line.substr(at, cut - at)).append("\r\n ");
            at = cut;
            room = maxLineOctets - 1;
        }
        out.append(line.substr(at)).append("\r\n");
    }
    std::string take() { return std::move(out); }

private:
    std::string out;
};

// A TEXT value: backslash, semicolon and comma escaped, each line break "\n", other control
// characters (which TEXT may not hold) dropped.
std::string escapedText(std::string_view text)
{
    const std::string valid = Utf8::isValid(text) ? std::string(text) : Utf8::sanitized(text);
    std::string out;
    out.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const char c = valid[i];
        if (c == '\\' || c == ';' || c == ',') {
            out.push_back('\\');
            out.push_back(c);
        } else if (c == '\r' || c == '\n') {
            out.append("\\n");
            if (c == '\r' && i + 1 < valid.size() && valid[i + 1] == '\n')
                ++i;
        } else if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) {
            continue;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

UDate udate(TimePoint time)
{
    return static_cast<UDate>(time.time_since_epoch().count());
}

// "20250105T143000", in the zone.
std::string localTime(TimePoint time, const icu::TimeZone& zone)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString("yyyyMMdd'T'HHmmss"), icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status))
        return {};
    format.setTimeZone(zone);
    icu::UnicodeString formatted;
    format.format(udate(time), formatted);
    std::string text;
    formatted.toUTF8String(text);
    return text;
}

std::string utcTime(TimePoint time)
{
    return localTime(time, *icu::TimeZone::getGMT()) + "Z";
}

// The zone to write the times in, or nothing for UTC. Only a system zone of ICU's whose id is safe
// as a parameter value is taken.
std::unique_ptr<icu::VTimeZone> namedZone(std::string_view id)
{
    const bool safe = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '_' ||
            c == '-' || c == '+';
    });
    if (!safe)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString canonical;
    UBool isSystem = false;
    icu::TimeZone::getCanonicalID(icu::UnicodeString::fromUTF8(id), canonical, isSystem, status);
    if (U_FAILURE(status) || !isSystem || canonical == u"Etc/UTC" || canonical == u"Etc/GMT" ||
        canonical == u"Etc/Unknown")
        return nullptr;
    return std::unique_ptr<icu::VTimeZone>(icu::VTimeZone::createVTimeZoneByID(icu::UnicodeString::fromUTF8(id)));
}

}  // namespace

std::string icsText(const Event& event)
{
    Lines lines;
    lines.add("BEGIN:VCALENDAR");
    lines.add("VERSION:2.0");
    lines.add("PRODID:-//Clipmara//Clipmara//EN");
    lines.add("CALSCALE:GREGORIAN");

    const TimePoint end = event.start + std::chrono::hours(1);
    std::string start = ":" + utcTime(event.start);
    std::string finish = ":" + utcTime(end);
    if (const auto zone = namedZone(event.zone)) {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString definition;
        // The rules in force around the event, in the simple form every calendar reads.
        zone->writeSimple(udate(event.start), definition, status);
        std::string text;
        definition.toUTF8String(text);
        if (U_SUCCESS(status) && text.starts_with("BEGIN:VTIMEZONE")) {
            std::size_t at = 0;
            while (at < text.size()) {
                std::size_t next = text.find('\n', at);
                if (next == std::string::npos)
                    next = text.size();
                std::string_view line = std::string_view(text).substr(at, next - at);
                if (line.ends_with('\r'))
                    line.remove_suffix(1);
                if (!line.empty())
                    lines.add(line);
                at = next + 1;
            }
            start = ";TZID=" + event.zone + ":" + localTime(event.start, *zone);
            finish = ";TZID=" + event.zone + ":" + localTime(end, *zone);
        }
    }

    lines.add("BEGIN:VEVENT");
    lines.add("UID:" + escapedText(event.uid));
    lines.add("DTSTAMP:" + utcTime(event.stamp));
    lines.add("DTSTART" + start);
    lines.add("DTEND" + finish);
    lines.add("SUMMARY:" + escapedText(titleFrom(event.title)));
    if (!event.description.empty())
        lines.add("DESCRIPTION:" + escapedText(event.description));
    lines.add("END:VEVENT");
    lines.add("END:VCALENDAR");
    return lines.take();
}

std::string systemZone()
{
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    zone->getID(id);
    if (id == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID))
        return {};
    std::string text;
    id.toUTF8String(text);
    return text;
}

std::string titleFrom(std::string_view text)
{
    std::string line;
    bool space = false;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8::Decoded decoded = Utf8::decode(text, at);
        if (Utf8::isPatternSpace(decoded.codePoint)) {
            space = !line.empty();
        } else {
            if (space)
                line.push_back(' ');
            space = false;
            line.append(text.substr(at, decoded.length));
        }
        at += decoded.length;
    }
    return std::string(Graphemes::prefix(line, titleLength));
}

}  // namespace clipmara::CalendarEvent
