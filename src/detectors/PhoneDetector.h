#pragma once

#include "detection/ContentDetecting.h"

namespace clipmara {

// A whole text that is one telephone number: a mainland-China mobile number (eleven digits,
// optionally after +86 or 86, grouped 3-4-4), any country's number in international form ("+49 30
// 1234567"), or a number of the user's region in national form ("030 12345678" in DE), the last two
// as libphonenumber's metadata knows them. A number keeps its country code when it was written with
// one ("+86 138 0013 8000"), so its link dials from anywhere.
class PhoneDetector final : public ContentDetecting {
public:
    // region: the user's ISO 3166 country code, whose national numbers are read; empty: none.
    PhoneDetector(std::string identifier, int priority, std::string region = {});

    std::optional<DetectedContent> detect(
        std::string_view text, std::optional<std::string_view> htmlData) const override;

private:
    std::string region;
};

}  // namespace clipmara
