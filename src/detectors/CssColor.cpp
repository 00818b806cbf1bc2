#include "detectors/CssColor.h"

#include "base/Utf8.h"
#include "detection/HostName.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace clipmara::CssColor {

namespace {

// Properties whose value may be a colour and nothing else.
constexpr std::array<std::string_view, 32> colorProperties{
    "accent-color",
    "background",
    "background-color",
    "border",
    "border-block-color",
    "border-block-end-color",
    "border-block-start-color",
    "border-bottom",
    "border-bottom-color",
    "border-color",
    "border-inline-color",
    "border-inline-end-color",
    "border-inline-start-color",
    "border-left",
    "border-left-color",
    "border-right",
    "border-right-color",
    "border-top",
    "border-top-color",
    "caret-color",
    "color",
    "column-rule-color",
    "fill",
    "flood-color",
    "lighting-color",
    "outline",
    "outline-color",
    "stop-color",
    "stroke",
    "text-decoration-color",
    "text-emphasis-color",
    "-webkit-tap-highlight-color",
};

// The longest colour function worth reading; longer texts are something else.
constexpr std::size_t longestFunction = 160;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view trimmed(std::string_view text)
{
    return Utf8::trim(text, [](char32_t c) { return c < 0x80 && isSpace(static_cast<char>(c)); });
}

bool isPropertyName(std::string_view name)
{
    if (name.starts_with("--"))
        return name.size() > 2 && std::all_of(name.begin() + 2, name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        });
    const std::string lower = HostName::asciiLowercase(name);
    return std::find(colorProperties.begin(), colorProperties.end(), lower) != colorProperties.end();
}

struct Number {
    double value = 0;
    std::string_view unit;  // "", "%", "deg" …
    std::string_view written;
};

// A CSS number with an optional unit: "255", "56%", ".5", "210deg".
std::optional<Number> numberOf(std::string_view token)
{
    std::size_t end = 0;
    if (end < token.size() && (token[end] == '+' || token[end] == '-'))
        ++end;
    const std::size_t digitsStart = end;
    while (end < token.size() && ((token[end] >= '0' && token[end] <= '9') || token[end] == '.'))
        ++end;
    if (end == digitsStart)
        return std::nullopt;
    std::string_view digits = token.substr(0, end);
    if (digits.starts_with('+'))
        digits.remove_prefix(1);
    double value = 0;
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || stop != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    const std::string_view unit = token.substr(end);
    constexpr std::array<std::string_view, 6> units{"", "%", "deg", "grad", "rad", "turn"};
    if (std::find(units.begin(), units.end(), unit) == units.end())
        return std::nullopt;
    return Number{value, unit, token.substr(0, end)};
}

struct Arguments {
    std::vector<Number> channels;
    std::optional<Number> alpha;
    bool commas = false;
};

// "a, b, c[, d]" or "a b c[ / d]".
std::optional<Arguments> argumentsOf(std::string_view inside)
{
    Arguments arguments;
    std::vector<std::string_view> tokens;
    arguments.commas = inside.find(',') != std::string_view::npos;
    if (arguments.commas) {
        if (inside.find('/') != std::string_view::npos)
            return std::nullopt;
        for (std::size_t at = 0;;) {
            const std::size_t comma = inside.find(',', at);
            tokens.push_back(trimmed(inside.substr(at, comma == std::string_view::npos ? comma : comma - at)));
            if (comma == std::string_view::npos)
                break;
            at = comma + 1;
        }
        if (tokens.size() != 3 && tokens.size() != 4)
            return std::nullopt;
    } else {
        const std::size_t slash = inside.find('/');
        const std::string_view channels = inside.substr(0, slash);
        for (std::size_t at = 0; at < channels.size();) {
            if (isSpace(channels[at])) {
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < channels.size() && !isSpace(channels[end]))
                ++end;
            tokens.push_back(channels.substr(at, end - at));
            at = end;
        }
        if (tokens.size() != 3)
            return std::nullopt;
        if (slash != std::string_view::npos) {
            const std::string_view alpha = trimmed(inside.substr(slash + 1));
            if (alpha.find_first_of(" \t/") != std::string_view::npos)
                return std::nullopt;
            tokens.push_back(alpha);
        }
    }
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].empty() || tokens[i].find_first_of(" \t\n") != std::string_view::npos)
            return std::nullopt;
        const auto number = numberOf(tokens[i]);
        if (!number)
            return std::nullopt;
        if (i < 3)
            arguments.channels.push_back(*number);
        else
            arguments.alpha = number;
    }
    return arguments;
}

// A channel as a byte: a number 0…255 or a percentage 0…100.
std::optional<int> byteOf(const Number& number)
{
    if ((!number.unit.empty() && number.unit != "%") || number.value < 0)
        return std::nullopt;
    const double byte = number.unit == "%" ? number.value * 255 / 100 : number.value;
    if (byte > 255)
        return std::nullopt;
    return static_cast<int>(std::lround(byte));
}

std::optional<double> fractionOf(const Number& number, bool percentRequired)
{
    if (number.unit == "%")
        return number.value >= 0 && number.value <= 100 ? std::optional(number.value / 100) : std::nullopt;
    if (percentRequired || !number.unit.empty() || number.value < 0 || number.value > 100)
        return std::nullopt;
    return number.value / 100;  // CSS Color 4 also takes a bare number for saturation and lightness
}

std::optional<double> degreesOf(const Number& number)
{
    double degrees = number.value;
    if (number.unit == "grad")
        degrees = number.value * 0.9;
    else if (number.unit == "rad")
        degrees = number.value * 180 / std::numbers::pi;
    else if (number.unit == "turn")
        degrees = number.value * 360;
    else if (!number.unit.empty() && number.unit != "deg")
        return std::nullopt;
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360 : degrees;
}

// CSS Color 4's conversion from hue, saturation and lightness.
std::array<int, 3> bytesFromHsl(double hue, double saturation, double lightness)
{
    auto channel = [&](double n) {
        const double k = std::fmod(n + hue / 30, 12.0);
        const double a = saturation * std::min(lightness, 1 - lightness);
        const double value = lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
        return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
    };
    return {channel(0), channel(8), channel(4)};
}

}  // namespace

std::optional<std::string_view> declaredValue(std::string_view text)
{
    text = trimmed(text);
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || !isPropertyName(trimmed(text.substr(0, colon))))
        return std::nullopt;
    std::string_view value = trimmed(text.substr(colon + 1));
    if (value.ends_with(';'))
        value = trimmed(value.substr(0, value.size() - 1));
    constexpr std::string_view important = "!important";
    if (value.size() > important.size() && Utf8::startsWithNoCase(value, value.size() - important.size(), important))
        value = trimmed(value.substr(0, value.size() - important.size()));
    if (value.empty() || value.find_first_of(";{}:") != std::string_view::npos)
        return std::nullopt;
    return value;
}

std::optional<Function> modernFunction(std::string_view text)
{
    text = trimmed(text);
    if (text.size() > longestFunction || !text.ends_with(')'))
        return std::nullopt;
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = trimmed(text.substr(0, open));
    const bool rgb = name == "rgb" || name == "rgba";
    const bool hsl = name == "hsl" || name == "hsla";
    if (!rgb && !hsl)
        return std::nullopt;
    const auto arguments = argumentsOf(text.substr(open + 1, text.size() - open - 2));
    // rgb() with commas is the older syntax, read by its own pattern before this.
    if (!arguments || (rgb && arguments->commas))
        return std::nullopt;
    std::array<int, 3> bytes{};
    if (rgb) {
        for (std::size_t i = 0; i < 3; ++i) {
            const auto byte = byteOf(arguments->channels[i]);
            if (!byte)
                return std::nullopt;
            bytes[i] = *byte;
        }
    } else {
        const auto hue = degreesOf(arguments->channels[0]);
        const auto saturation = fractionOf(arguments->channels[1], arguments->commas);
        const auto lightness = fractionOf(arguments->channels[2], arguments->commas);
        if (!hue || !saturation || !lightness)
            return std::nullopt;
        bytes = bytesFromHsl(*hue, *saturation, *lightness);
    }
    double alpha = 1;
    if (arguments->alpha) {
        const Number& written = *arguments->alpha;
        if (written.value < 0 || (!written.unit.empty() && written.unit != "%"))
            return std::nullopt;
        alpha = std::min(1.0, written.unit == "%" ? written.value / 100 : written.value);
    }
    Function function;
    function.color = {bytes[0] / 255.0, bytes[1] / 255.0, bytes[2] / 255.0, alpha};
    char hex[10];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", bytes[0], bytes[1], bytes[2]);
    if (alpha < 1) {
        std::snprintf(hex + 7, sizeof hex - 7, "%02X", static_cast<int>(std::lround(alpha * 255)));
        if (arguments->alpha->unit.empty())
            function.alpha = std::string(arguments->alpha->written);
    }
    function.hex = hex;
    return function;
}

}  // namespace clipmara::CssColor
