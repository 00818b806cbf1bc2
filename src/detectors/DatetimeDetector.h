#pragma once

#include "detection/ContentDetecting.h"

#include <functional>

namespace clipmara {

// A date, a date and a time, or a time of day, read strictly in the system time zone: first the
// ten numeric layouts ("2025-01-05 14:30", "2025年1月5日", "14:30" …), then the ways the user's
// locale writes them (its short to full dates, "02.01.2027", "03/04/2026" in the locale's order of
// day and month, times with seconds and AM/PM), written months and AM/PM also in English ("2
// January 2027", "Jan 2, 2027", "2:30 PM"), a date and a time joined by a space, a comma or the
// locale's word ("at"). A time alone is today at that time; a day and month without a year are in
// this year.
//
// ICU date formats change while they parse, so each thread reads with its own set, built once.
class DatetimeDetector final : public ContentDetecting {
public:
    using Clock = std::function<TimePoint()>;

    // locale: an ICU locale id ("de_DE"); empty reads the ten layouts and the English forms.
    // now: what "today" is; the system clock when empty.
    DatetimeDetector(std::string identifier, int priority, std::string locale = {}, Clock now = {});

    std::optional<DetectedContent> detect(
        std::string_view text, std::optional<std::string_view> htmlData) const override;

    // Whether the text, as received, reads as a date in one of the ten layouts.
    static bool readsAsDate(std::string_view text);

private:
    std::string locale;
    Clock now;
};

}  // namespace clipmara
