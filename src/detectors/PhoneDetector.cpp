#include "detectors/PhoneDetector.h"

#include "detectors/TextScan.h"
#include "base/Regex.h"

#include <vector>

namespace clipmara {

namespace {

// "+86", eleven digits of at most four bytes each and a final line break: anything longer than
// this is no number, however it is spaced.
constexpr std::size_t longestNumberBytes = 3 + 11 * 4 + 3;

// Drops hyphens and plain spaces (no other white space); nothing when what is left is too long.
std::optional<std::string> withoutSeparators(std::string_view text)
{
    std::string kept;
    for (char c : text) {
        if (c == '-' || c == ' ')
            continue;
        if (kept.size() == longestNumberBytes)
            return std::nullopt;
        kept.push_back(c);
    }
    return kept;
}

}  // namespace

std::optional<DetectedContent> PhoneDetector::detect(std::string_view text, std::optional<std::string_view>) const
{
    thread_local const Regex mobileNumber("^(\\+?86)?1[3-9]\\d{9}$");
    thread_local const Regex countryPrefix("^(\\+?86)");

    auto number = withoutSeparators(text);
    if (!number || !mobileNumber.matches(*number))
        return std::nullopt;
    if (auto prefix = countryPrefix.search(*number))
        number->erase(prefix->begin, prefix->length());

    std::vector<std::string_view> digits;
    for (std::size_t offset = 0; offset < number->size();) {
        const std::size_t start = offset;
        if (TextScan::isNumeric(TextScan::next(*number, offset)))
            digits.push_back(std::string_view(*number).substr(start, offset - start));
    }
    if (digits.size() != 11)
        return std::nullopt;
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i == 3 || i == 7)
            grouped.push_back(' ');
        grouped.append(digits[i]);
    }
    return DetectedContent::phone(std::move(grouped));
}

}  // namespace clipmara
