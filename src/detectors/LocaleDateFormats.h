#pragma once

#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <vector>

namespace clipmara {

// The ways a locale writes dates and times, from ICU's locale data: its short to full date forms,
// the forms with written months, day-month-year with points and with slashes in the locale's
// order of day and month, its times with and without seconds and with AM/PM. Written months and
// AM/PM are also read in English, which is copied everywhere; numeric dates only in the locale's
// own order, so that "03/04/2026" has one reading. All strict and in the Gregorian calendar, with
// every space of a pattern a plain one.
struct LocaleDateFormats {
    struct Format {
        std::unique_ptr<icu::SimpleDateFormat> format;
        // Fields written only in digits ("dd.MM.y", "M/d/y").
        bool numeric = false;
        bool yearFirst = false;
    };

    std::vector<Format> dates;
    std::vector<Format> times;
    // Words that may stand between a date and a time ("at", "um", "à"), lower-cased.
    std::vector<icu::UnicodeString> joiningWords;

    // locale: an ICU locale id; empty gives ICU's root locale with the English forms.
    static LocaleDateFormats of(const std::string& locale);
};

}  // namespace clipmara
