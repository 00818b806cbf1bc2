#include "detectors/GeoDetector.h"

#include "detectors/DecimalNumber.h"
#include "detectors/TextScan.h"
#include "base/Regex.h"
#include "base/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace clipmara {

namespace {

struct Coordinate {
    double latitude;
    double longitude;
};

bool inRange(double latitude, double longitude)
{
    return std::fabs(latitude) <= 90 && std::fabs(longitude) <= 180;
}

// Two numbers in the order written; longitude first is recognised by range.
std::optional<Coordinate> pair(double a, double b)
{
    if (inRange(a, b))
        return Coordinate{a, b};
    if (inRange(b, a))
        return Coordinate{b, a};
    return std::nullopt;
}

std::optional<Coordinate> pairOf(const std::vector<std::string_view>& pieces)
{
    if (pieces.size() != 2)
        return std::nullopt;
    const auto a = DecimalNumber::parse(pieces[0]);
    const auto b = DecimalNumber::parse(pieces[1]);
    if (!a || !b)
        return std::nullopt;
    return pair(*a, *b);
}

// The non-empty pieces between separators, stopping once there are three.
template <typename IsSeparator>
std::vector<std::string_view> piecesOf(std::string_view text, IsSeparator isSeparator, bool trimPieces)
{
    std::vector<std::string_view> pieces;
    std::size_t pieceStart = 0;
    auto add = [&](std::size_t end) {
        std::string_view piece = text.substr(pieceStart, end - pieceStart);
        if (trimPieces)
            piece = Utf8::trim(piece, Utf8::isWhiteSpace);
        if (!piece.empty())
            pieces.push_back(piece);
    };
    for (std::size_t offset = 0; offset < text.size() && pieces.size() < 3;) {
        const std::size_t start = offset;
        if (isSeparator(TextScan::next(text, offset))) {
            add(start);
            pieceStart = offset;
        }
    }
    if (pieces.size() < 3)
        add(text.size());
    return pieces;
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "1,000", "45,000": digits, a comma and exactly three digits is a number grouped by thousands.
bool isThousandsGrouped(std::string_view text)
{
    const std::size_t comma = text.find(',');
    return comma != std::string_view::npos && comma > 0 && text.size() - comma - 1 == 3 &&
        std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(comma), isAsciiDigit) &&
        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(comma) + 1, text.end(), isAsciiDigit);
}

// "12,99", "1.234,56", "-0,5": an amount with a decimal comma (and points grouping thousands), as
// most of Europe writes prices. Coordinates written with a comma have a space after it or a
// decimal point in their numbers ("48.8566,2.3522").
bool isDecimalCommaAmount(std::string_view text)
{
    if (text.starts_with('-') || text.starts_with('+'))
        text.remove_prefix(1);
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == text.size())
        return false;
    const std::string_view whole = text.substr(0, comma);
    const std::string_view fraction = text.substr(comma + 1);
    if (!std::all_of(fraction.begin(), fraction.end(), isAsciiDigit))
        return false;
    // The whole part: digits, or groups of three after the first, joined by points.
    std::size_t group = 0;
    std::size_t groups = 0;
    for (std::size_t i = 0; i <= whole.size(); ++i) {
        if (i == whole.size() || whole[i] == '.') {
            if (group == 0 || (groups > 0 && group != 3) || (groups == 0 && i < whole.size() && group > 3))
                return false;
            ++groups;
            group = 0;
        } else if (isAsciiDigit(whole[i])) {
            ++group;
        } else {
            return false;
        }
    }
    return true;
}

std::optional<Coordinate> commaPair(std::string_view text)
{
    if (isThousandsGrouped(text) || isDecimalCommaAmount(text))
        return std::nullopt;
    return pairOf(piecesOf(
        text, [](char32_t c) { return c == U','; }, true));
}

// [+-]digits.digits with at least two fraction digits, from the offset; the end, or npos.
std::size_t preciseDecimalEnd(std::string_view text, std::size_t at)
{
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    const std::size_t integerBegin = at;
    while (at < text.size() && isAsciiDigit(text[at]))
        ++at;
    if (at == integerBegin || at >= text.size() || text[at] != '.')
        return std::string_view::npos;
    const std::size_t fractionBegin = ++at;
    while (at < text.size() && isAsciiDigit(text[at]))
        ++at;
    return at - fractionBegin >= 2 ? at : std::string_view::npos;
}

std::size_t skipWhiteSpace(std::string_view text, std::size_t at)
{
    while (at < text.size()) {
        std::size_t next = at;
        if (!Utf8::isWhiteSpace(TextScan::next(text, next)))
            break;
        at = next;
    }
    return at;
}

std::optional<Coordinate> spacePair(std::string_view text)
{
    return pairOf(piecesOf(text, Utf8::isWhiteSpace, false));
}

enum class ByteClass : std::uint8_t { other, decimal, gap, northSouth, eastWest, comma };

constexpr std::array<ByteClass, 256> byteClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (int c = 0x80; c < 0x100; ++c)
        classes[c] = ByteClass::gap;  // any non-ASCII character may be white space or "°"
    for (char c : std::string_view(" \t\n\v\f\r"))
        classes[static_cast<unsigned char>(c)] = ByteClass::gap;
    for (char c : std::string_view("0123456789."))
        classes[static_cast<unsigned char>(c)] = ByteClass::decimal;
    for (char c : std::string_view("NnSs"))
        classes[static_cast<unsigned char>(c)] = ByteClass::northSouth;
    for (char c : std::string_view("EeWw"))
        classes[static_cast<unsigned char>(c)] = ByteClass::eastWest;
    classes[','] = ByteClass::comma;
    return classes;
}();

// Whether the bytes could hold "[0-9.]+ [\s°]* [NnSs] ,? \s* [0-9.]+ [\s°]* [EeWw]". Every text the
// hemisphere pattern matches passes, and ordinary prose fails in one quick pass, before the
// pattern is run over it.
bool mayHoldHemispheres(std::string_view text)
{
    enum : unsigned { afterLatitude = 1, afterNorthSouth = 2, afterLongitude = 4 };
    unsigned states = 0;
    for (unsigned char c : text) {
        switch (byteClasses[c]) {
        case ByteClass::decimal:
            states = afterLatitude | ((states & (afterNorthSouth | afterLongitude)) ? afterLongitude : 0u);
            break;
        case ByteClass::gap:
            break;
        case ByteClass::northSouth:
            states = (states & afterLatitude) ? afterNorthSouth : 0u;
            break;
        case ByteClass::comma:
            states &= afterNorthSouth;
            break;
        case ByteClass::eastWest:
            if (states & afterLongitude)
                return true;
            states = 0;
            break;
        case ByteClass::other:
            states = 0;
            break;
        }
    }
    return false;
}

// Every reading needs a number with a digit ("inf" and "nan" never pass the range test).
bool hasDigit(std::string_view text)
{
    for (char digit = '0'; digit <= '9'; ++digit) {
        if (text.find(digit) != std::string_view::npos)
            return true;
    }
    return false;
}

// The marks minutes are written with: the apostrophe, the prime, and the right single quotation
// mark that word processors turn the apostrophe into.
constexpr std::array<std::string_view, 3> minuteMarks{"'", "\u2032", "\u2019"};

std::size_t countOf(std::string_view text, std::string_view mark, std::size_t enough)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(mark); at != std::string_view::npos && count < enough; at = text.find(mark, at + 1))
        ++count;
    return count;
}

// Degrees, minutes and seconds need two degree signs and two minute marks.
bool mayHoldDegreesMinutesSeconds(std::string_view text)
{
    std::size_t minutes = 0;
    for (std::string_view mark : minuteMarks)
        minutes += countOf(text, mark, 2);
    return countOf(text, "\u00B0", 2) == 2 && minutes >= 2;
}

bool isSouthOrWest(std::string_view letter)
{
    return letter == "S" || letter == "s" || letter == "W" || letter == "w";
}

// The first match read as a latitude of `parts` number groups (degrees, then minutes and seconds)
// and its hemisphere letter, then the longitude the same way.
std::optional<Coordinate> coordinateFrom(const Regex& pattern, std::string_view text, std::size_t parts)
{
    const auto match = pattern.firstMatch(text);
    if (!match || match->groups.size() < 2 * (parts + 1) + 1)
        return std::nullopt;
    auto axis = [&](std::size_t firstGroup) -> std::optional<double> {
        double value = 0;
        for (std::size_t i = 0; i < parts; ++i) {
            const auto part = DecimalNumber::parse(match->text(text, firstGroup + i).value_or(""));
            if (!part)
                return std::nullopt;
            value += *part / std::pow(60.0, static_cast<double>(i));
        }
        return isSouthOrWest(match->text(text, firstGroup + parts).value_or("")) ? -value : value;
    };
    const auto latitude = axis(1);
    const auto longitude = axis(parts + 2);
    if (!latitude || !longitude || !inRange(*latitude, *longitude))
        return std::nullopt;
    return Coordinate{*latitude, *longitude};
}

// ([0-9.]+)\s*°?\s*([NnSs]),?\s*([0-9.]+)\s*°?\s*([EeWw]), written so that it runs in linear time:
// a number run is matched whole (nothing after it can be a digit or "."), so the first match starts
// where a run starts, and the repeats need not give anything back. Same first match, same groups.
std::optional<Coordinate> hemispheres(std::string_view text)
{
    thread_local const Regex pattern(
        "(?<![0-9.])([0-9.]++)\\s*+(?:\u00B0\\s*+)?([NnSs]),?+\\s*+([0-9.]++)\\s*+(?:\u00B0\\s*+)?([EeWw])");
    if (!mayHoldHemispheres(text))
        return std::nullopt;
    return coordinateFrom(pattern, text, 1);
}

// ([0-9.]+)°\s*([0-9.]+)'\s*([0-9.]+)"?\s*([NnSs])\s*,?\s*  and the same for the longitude with
// ([EeWw]), in the linear form of the hemisphere pattern. Minutes may also be marked with the prime
// ′ (or ’) and seconds with the double prime ″ (or ”), as typeset coordinates are.
std::optional<Coordinate> degreesMinutesSeconds(std::string_view text)
{
    thread_local const Regex pattern(
        "(?<![0-9.])([0-9.]++)\u00B0\\s*+([0-9.]++)['\u2032\u2019]\\s*+([0-9.]++)[\"\u2033\u201D]?+\\s*+([NnSs])"
        "\\s*+(?:,\\s*+)?"
        "([0-9.]++)\u00B0\\s*+([0-9.]++)['\u2032\u2019]\\s*+([0-9.]++)[\"\u2033\u201D]?+\\s*+([EeWw])");
    if (!mayHoldDegreesMinutesSeconds(text))
        return std::nullopt;
    return coordinateFrom(pattern, text, 3);
}

}  // namespace

bool GeoDetector::isDecimalPair(std::string_view text)
{
    const std::string_view trimmed = Utf8::trim(text, Utf8::isWhiteSpace);
    const std::size_t firstEnd = preciseDecimalEnd(trimmed, 0);
    if (firstEnd == std::string_view::npos)
        return false;
    std::size_t at = skipWhiteSpace(trimmed, firstEnd);
    const bool comma = at < trimmed.size() && trimmed[at] == ',';
    if (comma)
        at = skipWhiteSpace(trimmed, at + 1);
    if (at == firstEnd)
        return false;  // neither a comma nor white space between the numbers
    const std::size_t secondEnd = preciseDecimalEnd(trimmed, at);
    if (secondEnd != trimmed.size())
        return false;
    const auto a = DecimalNumber::parse(trimmed.substr(0, firstEnd));
    const auto b = DecimalNumber::parse(trimmed.substr(at));
    return a && b && pair(*a, *b);
}

std::optional<DetectedContent> GeoDetector::detect(std::string_view text, std::optional<std::string_view>) const
{
    const std::string_view trimmed = Utf8::trim(text, Utf8::isWhiteSpace);
    if (!hasDigit(trimmed))
        return std::nullopt;
    for (auto reading : {commaPair, spacePair, hemispheres, degreesMinutesSeconds}) {
        if (const auto coordinate = reading(trimmed))
            return DetectedContent::geoCoordinate(coordinate->latitude, coordinate->longitude);
    }
    return std::nullopt;
}

}  // namespace clipmara
