#pragma once

#include "detection/ContentDetecting.h"

namespace clipmara {

// A date, date and time, or time of day in one of ten numeric layouts ("2025-01-05 14:30",
// "2025年1月5日", "14:30" …), read strictly in the system time zone. Fields a layout lacks take
// ICU's defaults (1970-01-01, 00:00:00).
//
// ICU date formats change while they parse, so each thread reads with its own set, built once.
class DatetimeDetector final : public ContentDetecting {
public:
    // Builds the ten date formats of the constructing thread.
    DatetimeDetector(std::string identifier, int priority);

    std::optional<DetectedContent> detect(
        std::string_view text, std::optional<std::string_view> htmlData) const override;

    // Whether the text, as received, reads as a date in one of the layouts.
    static bool readsAsDate(std::string_view text);
};

}  // namespace clipmara
