#include "actions/CalendarEvent.h"

#include "base/Utf8.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <chrono>
#include <memory>

using namespace clipmara;

namespace {

TimePoint utc(int year, unsigned month, unsigned day, int hour, int minute)
{
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} + hours{hour} +
        minutes{minute};
}

std::int64_t seconds(TimePoint time)
{
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

CalendarEvent::Event event(TimePoint start, std::string zone, std::string title = "Standup")
{
    CalendarEvent::Event made;
    made.start = start;
    made.title = std::move(title);
    made.uid = "1B4E28BA-2FA1-4D3B-A3F5-EF19B5A7633B";
    made.stamp = utc(2025, 1, 1, 8, 0);
    made.zone = std::move(zone);
    return made;
}

// What a calendar program reads from the file, through libical.
struct Read {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::string startZone;  // the TZID the start is written in, empty for UTC
    std::string summary;
    std::string description;
    std::string uid;
    int timeZones = 0;
    int errors = 0;
};

Read readBack(const std::string& ics)
{
    Read read;
    const std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar(
        icalparser_parse_string(ics.c_str()), icalcomponent_free);
    if (!calendar) {
        ADD_FAILURE() << "libical reads nothing from\n" << ics;
        return read;
    }
    read.errors = icalcomponent_count_errors(calendar.get());
    read.timeZones = icalcomponent_count_components(calendar.get(), ICAL_VTIMEZONE_COMPONENT);
    icalcomponent* vevent = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
    if (vevent == nullptr) {
        ADD_FAILURE() << "no event in\n" << ics;
        return read;
    }
    const icaltimetype start = icalcomponent_get_dtstart(vevent);
    const icaltimetype end = icalcomponent_get_dtend(vevent);
    read.start = icaltime_as_timet_with_zone(start, start.zone);
    read.end = icaltime_as_timet_with_zone(end, end.zone);
    if (start.zone != nullptr && !icaltime_is_utc(start))
        read.startZone = icaltimezone_get_tzid(const_cast<icaltimezone*>(start.zone));
    read.summary = icalcomponent_get_summary(vevent) ? icalcomponent_get_summary(vevent) : "";
    read.description = icalcomponent_get_description(vevent) ? icalcomponent_get_description(vevent) : "";
    read.uid = icalcomponent_get_uid(vevent) ? icalcomponent_get_uid(vevent) : "";
    return read;
}

// Content lines end in CRLF, are at most 75 octets and are never cut inside a character.
void expectWellFormedLines(const std::string& ics)
{
    ASSERT_TRUE(ics.ends_with("\r\n"));
    std::size_t at = 0;
    while (at < ics.size()) {
        const std::size_t end = ics.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string_view line = std::string_view(ics).substr(at, end - at);
        EXPECT_LE(line.size(), 75u) << line;
        EXPECT_TRUE(Utf8::isValid(line)) << line;
        EXPECT_EQ(line.find('\n'), std::string_view::npos);
        at = end + 2;
    }
}

}  // namespace

// The hour is an hour of real time, in the user's zone, whatever that zone does meanwhile.
TEST(CalendarEvent, AnHourInTheLocalZoneReadsBackAtTheSameInstant)
{
    struct Case {
        TimePoint start;
        const char* zone;
        const char* startZone;
        const char* dtstart;
        const char* dtend;
    };
    const Case cases[] = {
        {utc(2027, 3, 4, 8, 15), "Europe/Berlin", "Europe/Berlin", "DTSTART;TZID=Europe/Berlin:20270304T091500",
            "DTEND;TZID=Europe/Berlin:20270304T101500"},
        {utc(2025, 1, 5, 6, 30), "Asia/Shanghai", "Asia/Shanghai", "DTSTART;TZID=Asia/Shanghai:20250105T143000",
            "DTEND;TZID=Asia/Shanghai:20250105T153000"},
        // summer time begins within the hour: 01:30 to 03:30 by the clock
        {utc(2027, 3, 28, 0, 30), "Europe/Berlin", "Europe/Berlin", "DTSTART;TZID=Europe/Berlin:20270328T013000",
            "DTEND;TZID=Europe/Berlin:20270328T033000"},
        {utc(2026, 7, 1, 23, 0), "America/Los_Angeles", "America/Los_Angeles",
            "DTSTART;TZID=America/Los_Angeles:20260701T160000", "DTEND;TZID=America/Los_Angeles:20260701T170000"},
        // no zone known, or UTC itself: UTC
        {utc(2027, 3, 4, 8, 15), "", "", "DTSTART:20270304T081500Z", "DTEND:20270304T091500Z"},
        {utc(2027, 3, 4, 8, 15), "Etc/UTC", "", "DTSTART:20270304T081500Z", "DTEND:20270304T091500Z"},
        {utc(2027, 3, 4, 8, 15), "UTC", "", "DTSTART:20270304T081500Z", "DTEND:20270304T091500Z"},
        {utc(2027, 3, 4, 8, 15), "Not/AZone", "", "DTSTART:20270304T081500Z", "DTEND:20270304T091500Z"},
        {utc(2027, 3, 4, 8, 15), "Europe/Berlin:X;Y", "", "DTSTART:20270304T081500Z", "DTEND:20270304T091500Z"},
    };
    for (const Case& c : cases) {
        const std::string ics = CalendarEvent::icsText(event(c.start, c.zone));
        SCOPED_TRACE(ics);
        expectWellFormedLines(ics);
        EXPECT_NE(ics.find("\r\n" + std::string(c.dtstart) + "\r\n"), std::string::npos);
        EXPECT_NE(ics.find("\r\n" + std::string(c.dtend) + "\r\n"), std::string::npos);
        EXPECT_TRUE(ics.starts_with("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:"));
        EXPECT_NE(ics.find("\r\nDTSTAMP:20250101T080000Z\r\n"), std::string::npos);
        const Read read = readBack(ics);
        EXPECT_EQ(read.errors, 0);
        EXPECT_EQ(read.start, seconds(c.start));
        EXPECT_EQ(read.end, seconds(c.start) + 3600);
        EXPECT_EQ(read.startZone, c.startZone);
        EXPECT_EQ(read.timeZones, *c.startZone ? 1 : 0);
        EXPECT_EQ(read.summary, "Standup");
        EXPECT_EQ(read.uid, "1B4E28BA-2FA1-4D3B-A3F5-EF19B5A7633B");
    }
}

// Whatever was copied comes back as it was: escaped, folded, never cut inside a character.
TEST(CalendarEvent, TextsReadBackAsTheyWere)
{
    const std::string long_(200, 'x');
    const std::string cjk =
        "会議室Ａで打ち合わせ、資料は共有フォルダにあります。よろしくお願いします。会議室Ａで打ち合わせ";
    struct Case {
        std::string title;
        std::string description;
        std::string summary;  // as read back
    };
    const Case cases[] = {
        {"Lunch; Bob, Alice \\ me", "", "Lunch; Bob, Alice \\ me"},
        {"  Standup\n\tin room 4  ", "Standup\r\nin room 4\nbring notes", "Standup in room 4"},
        {cjk, cjk, cjk},
        {long_, "", std::string(120, 'x')},
        {"é" + std::string(80, 'e') + "🎉", "", "é" + std::string(80, 'e') + "🎉"},
        {"bell\x07 and \x1b escape", "", "bell and  escape"},
    };
    for (const Case& c : cases) {
        CalendarEvent::Event made = event(utc(2027, 3, 4, 8, 15), "Europe/Berlin", c.title);
        made.description = c.description;
        const std::string ics = CalendarEvent::icsText(made);
        SCOPED_TRACE(ics);
        expectWellFormedLines(ics);
        const Read read = readBack(ics);
        EXPECT_EQ(read.errors, 0);
        EXPECT_EQ(read.summary, c.summary);
        std::string description = c.description;
        for (std::size_t at; (at = description.find("\r\n")) != std::string::npos;)
            description.erase(at, 1);
        EXPECT_EQ(read.description, description);
    }
    EXPECT_EQ(CalendarEvent::icsText(event(utc(2027, 3, 4, 8, 15), "", "a")).find("DESCRIPTION"), std::string::npos);
}
