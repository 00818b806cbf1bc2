#include "detectors/PhoneDetector.h"

#include "detectors/NumberShapes.h"
#include "detectors/TextScan.h"
#include "base/Regex.h"
#include "base/Utf8.h"

#include <phonenumbers/phonenumbermatch.h>
#include <phonenumbers/phonenumbermatcher.h>
#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <vector>

namespace clipmara {

namespace {

using i18n::phonenumbers::PhoneNumberMatch;
using i18n::phonenumbers::PhoneNumberMatcher;
using i18n::phonenumbers::PhoneNumberUtil;

// "+86", eleven digits of at most four bytes each and a final line break: anything longer than
// this is no number, however it is spaced.
constexpr std::size_t longestNumberBytes = 3 + 11 * 4 + 3;
// The longest number the numbering plan allows has 15 digits after the "+"; with a space or a
// bracket between every two, and some no-break spaces, this is ample.
constexpr std::size_t longestWrittenNumberBytes = 64;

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

// The mainland rule: "^(\+?86)?1[3-9]\d{9}$" once hyphens and spaces are gone; the eleven digits
// grouped 3-4-4 as written, after "+86 " when the text carried the country code.
std::optional<std::string> mainlandMobile(std::string_view text)
{
    thread_local const Regex mobileNumber("^(\\+?86)?1[3-9]\\d{9}$");
    thread_local const Regex countryPrefix("^(\\+?86)");

    auto number = withoutSeparators(text);
    if (!number || !mobileNumber.matches(*number))
        return std::nullopt;
    const auto prefix = countryPrefix.search(*number);
    if (prefix)
        number->erase(prefix->begin, prefix->length());

    std::vector<std::string_view> digits;
    for (std::size_t offset = 0; offset < number->size();) {
        const std::size_t start = offset;
        if (TextScan::isNumeric(TextScan::next(*number, offset)))
            digits.push_back(std::string_view(*number).substr(start, offset - start));
    }
    if (digits.size() != 11)
        return std::nullopt;
    std::string grouped = prefix ? "+86 " : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i == 3 || i == 7)
            grouped.push_back(' ');
        grouped.append(digits[i]);
    }
    return grouped;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits, "+", and what people put between digit groups: spaces (also no-break and thin ones),
// hyphens, points, slashes and brackets. A letter, a colon or a comma makes the text something else.
bool hasOnlyNumberCharacters(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const Utf8::Decoded decoded = Utf8::decode(text, at);
        const char32_t c = decoded.codePoint;
        at += decoded.length;
        if ((c < 0x80 &&
                (isDigit(static_cast<char>(c)) ||
                    std::u32string_view(U"+-./() ").find(c) != std::u32string_view::npos)) ||
            c == U'\u2010' || c == U'\u2011' || (c != '\t' && Utf8::isWhiteSpace(c)))
            continue;
        return false;
    }
    return true;
}

struct Grouping {
    std::size_t digits = 0;
    // The number of digits before each place where a group ends.
    std::vector<std::size_t> breaks;
};

Grouping groupingOf(std::string_view text)
{
    Grouping grouping;
    for (char c : text) {
        if (isDigit(c)) {
            ++grouping.digits;
        } else if (grouping.digits > 0 && (grouping.breaks.empty() || grouping.breaks.back() != grouping.digits)) {
            grouping.breaks.push_back(grouping.digits);
        }
    }
    if (!grouping.breaks.empty() && grouping.breaks.back() == grouping.digits)
        grouping.breaks.pop_back();
    return grouping;
}

// How a number is written tells a phone number from an order number whose digits happen to be
// valid: the area code (the first group after the country code, as the country formats it) is a
// group of its own, not split and not run into what follows. The rest may be grouped freely
// ("030 1234 5678" as well as "030 12345678"); "2024-000123" is no American number.
bool keepsTheAreaCodeApart(const Grouping& written, const std::string& nationalNumber, const std::string& international,
    std::size_t countryCodeDigits)
{
    if (written.digits < nationalNumber.size())
        return false;
    // "+14155550123": written in one piece, as links and address books store numbers.
    if (written.breaks.empty())
        return true;
    // "+4 930 …" splits the country code.
    if (countryCodeDigits > 0 && written.breaks.front() != countryCodeDigits)
        return false;
    const std::size_t nationalStart = written.digits - nationalNumber.size();
    // "+49 30 1234567": the area code is the first run of digits after the country code's space.
    const std::size_t space = international.find(' ');
    if (space == std::string::npos)
        return true;
    std::size_t areaCode = 0;
    while (space + 1 + areaCode < international.size() && isDigit(international[space + 1 + areaCode]))
        ++areaCode;
    const std::size_t areaCodeEnd = nationalStart + areaCode;
    if (areaCodeEnd >= written.digits)
        return true;
    const auto& breaks = written.breaks;
    const bool endsAGroup = std::find(breaks.begin(), breaks.end(), areaCodeEnd) != breaks.end();
    const bool split = std::any_of(
        breaks.begin(), breaks.end(), [&](std::size_t at) { return at > nationalStart && at < areaCodeEnd; });
    return endsAGroup && !split;
}

std::optional<std::string> worldNumber(std::string_view text, const std::string& region)
{
    if (text.size() > longestWrittenNumberBytes || !hasOnlyNumberCharacters(text) ||
        text.find('+', 1) != std::string_view::npos || NumberShapes::isWrittenDate(text))
        return std::nullopt;
    const bool international = text.starts_with('+');
    const Grouping grouping = groupingOf(text);
    // A bare run of digits is an identifier (an order, a customer, a tracking number) more often
    // than a number to call, unless the "+" says otherwise.
    if (grouping.breaks.empty() && !international)
        return std::nullopt;
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    // The matcher, not a plain parse: it also wants the national prefix where the country dials
    // one ("030 …", not "30 …") and turns away dates and time stamps of the slashed kind.
    const std::string subject(text);
    PhoneNumberMatcher matcher(util, subject, region.empty() ? "ZZ" : region, PhoneNumberMatcher::VALID, 1);
    if (!matcher.HasNext())
        return std::nullopt;
    PhoneNumberMatch match;
    if (!matcher.Next(&match) || match.start() != 0 || match.raw_string().size() != subject.size())
        return std::nullopt;
    std::string nationalNumber;
    util.GetNationalSignificantNumber(match.number(), &nationalNumber);
    std::string internationalForm;
    util.Format(match.number(), PhoneNumberUtil::INTERNATIONAL, &internationalForm);
    const std::size_t countryCodeDigits = international ? std::to_string(match.number().country_code()).size() : 0;
    if (!keepsTheAreaCodeApart(grouping, nationalNumber, internationalForm, countryCodeDigits))
        return std::nullopt;
    // A foreign number dialled with the international prefix ("0044 …") is shown as it dials from anywhere.
    if (international || match.number().country_code() != util.GetCountryCodeForRegion(region))
        return internationalForm;
    std::string nationalForm;
    util.Format(match.number(), PhoneNumberUtil::NATIONAL, &nationalForm);
    return nationalForm;
}

}  // namespace

PhoneDetector::PhoneDetector(std::string identifier, int priority, std::string region)
    : ContentDetecting(std::move(identifier), priority),
      region(std::move(region))
{ }

std::optional<DetectedContent> PhoneDetector::detect(std::string_view text, std::optional<std::string_view>) const
{
    // The numbering plans first: "1-800-555-0199" is an American number, though its eleven digits
    // would also pass for a Chinese mobile's. Whatever they do not read, the mainland rule still may.
    if (auto number = worldNumber(Utf8::trim(text, Utf8::isPatternSpace), region))
        return DetectedContent::phone(std::move(*number));
    if (auto number = mainlandMobile(text))
        return DetectedContent::phone(std::move(*number));
    return std::nullopt;
}

}  // namespace clipmara
