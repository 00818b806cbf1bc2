#pragma once

#include "detection/DetectedContent.h"

#include <string>
#include <string_view>

namespace clipmara {

// One event of an hour as an iCalendar object (RFC 5545), the form every calendar program imports.
namespace CalendarEvent {

struct Event {
    TimePoint start;
    std::string title;  // any text: made one line, cut to a title's length
    std::string description;  // any text, line breaks kept; none when empty
    std::string uid;
    TimePoint stamp;  // when the object was made
    // An IANA time zone ("Europe/Berlin"): the times are written in it, with its VTIMEZONE. Empty,
    // unknown to ICU or UTC itself: the times are written in UTC.
    std::string zone;
};

// Lines end in CRLF and are folded at 75 octets, never inside a character.
std::string icsText(const Event& event);

// The system's time zone as ICU knows it, or empty when it is unknown.
std::string systemZone();

// The copied text as a title: white space runs made one space, trimmed, at most 120 characters.
std::string titleFrom(std::string_view text);

}  // namespace CalendarEvent

}  // namespace clipmara
