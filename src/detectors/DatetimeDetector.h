#pragma once

#include "detection/ContentDetecting.h"

#include <memory>

namespace clipmara {

// A date, date and time, or time of day in one of ten numeric layouts ("2025-01-05 14:30",
// "2025年1月5日", "14:30" …), read strictly in the system time zone. Fields a layout lacks take
// ICU's defaults (1970-01-01, 00:00:00).
class DatetimeDetector final : public ContentDetecting {
public:
    // Builds the ten date formats once.
    DatetimeDetector(std::string identifier, int priority);
    ~DatetimeDetector() override;

    std::optional<DetectedContent> detect(std::string_view text, std::optional<std::string_view> htmlData) const override;

private:
    struct Layouts;
    std::unique_ptr<const Layouts> layouts;
};

}  // namespace clipmara
