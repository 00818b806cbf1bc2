#include "detectors/ColorDetector.h"

#include "detectors/CssColor.h"
#include "base/Regex.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>

namespace clipmara {

namespace {

std::optional<std::uint32_t> readHex(std::string_view digits)
{
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars stops at the first character it can't use, so the end must be checked as well to
    // refuse partly read text.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

double channel(std::uint32_t value, int shift)
{
    // For 0xFF8000 and a shift of 8 the byte is 0x80, giving 128 / 255, about 0.502.
    return static_cast<double>((value >> shift) & 0xFF) / 255.0;
}

std::optional<RGBA> colorFromHex(std::string_view hex)
{
    if (hex.starts_with('#'))
        hex.remove_prefix(1);
    std::string digits(hex);
    // Each digit of the short form is doubled: "#f80" reads as "ff8800".
    if (digits.size() == 3)
        digits = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    const auto value = readHex(digits);
    if (!value)
        return std::nullopt;
    if (digits.size() == 6)
        return RGBA{channel(*value, 16), channel(*value, 8), channel(*value, 0), 1.0};
    // With eight digits the alpha is the last byte, so each colour channel sits 8 bits higher than
    // in the six-digit form.
    return RGBA{channel(*value, 24), channel(*value, 16), channel(*value, 8), channel(*value, 0)};
}

std::optional<int> readDecimal(std::string_view digits)
{
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// An alpha such as "0.5" or ".25"; nothing for a text that reads as no number ("1.2.3").
std::optional<double> readAlpha(std::string_view digits)
{
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // "1.2.3" is read as 1.2 with ".3" left over, and so refused.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::optional<DetectedContent> fromHex(std::string_view text)
{
    thread_local const Regex hexColor("^#([0-9a-fA-F]{3}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$");
    if (!hexColor.matches(text))
        return std::nullopt;
    const auto color = colorFromHex(text);
    if (!color)
        return std::nullopt;
    std::string hex(text);
    std::transform(hex.begin(), hex.end(), hex.begin(),
        [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return DetectedContent::color(*color, std::move(hex));
}

std::optional<DetectedContent> fromFunction(std::string_view text)
{
    // The CSS form ^rgba?\s*\(\s*(\d{1,3})\s*,\s*(\d{1,3})\s*,\s*(\d{1,3})\s*(?:,\s*([\d.]+))?\s*\)$
    // with possessive repeats and the white space before ")" moved into the optional alpha: the
    // same texts and groups, but no quadratic backtracking over long runs of spaces.
    thread_local const Regex function(
        "^rgba?\\s*+\\(\\s*+(\\d{1,3})\\s*+,\\s*+(\\d{1,3})\\s*+,\\s*+(\\d{1,3})\\s*+(?:,\\s*+([\\d.]++)\\s*+)?\\)$");
    if (!text.starts_with("rgb"))
        return std::nullopt;
    const auto match = function.firstMatch(text);
    if (!match || match->groups.size() < 4)
        return std::nullopt;
    int channels[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto group = match->text(text, i + 1);
        const auto value = group ? readDecimal(*group) : std::nullopt;
        if (!value)
            return std::nullopt;  // e.g. digits of another script, which \d also takes
        channels[i] = *value;
    }
    if (std::any_of(std::begin(channels), std::end(channels), [](int c) { return c > 255; }))
        return std::nullopt;
    const RGBA color{channels[0] / 255.0, channels[1] / 255.0, channels[2] / 255.0, 1.0};
    char hex[10];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", channels[0], channels[1], channels[2]);
    const auto alphaText = match->text(text, 4);
    const auto alpha = alphaText ? readAlpha(*alphaText) : std::nullopt;
    if (!alpha || *alpha >= 1)
        return DetectedContent::color(color, hex);
    // See-through: the alpha is kept, as the fourth byte of the hex form and as written.
    std::snprintf(hex + 7, sizeof hex - 7, "%02X", static_cast<int>(std::lround(*alpha * 255)));
    return DetectedContent::color(RGBA{color.red, color.green, color.blue, *alpha}, hex, std::string(*alphaText));
}

std::optional<DetectedContent> fromModernFunction(std::string_view text)
{
    auto function = CssColor::modernFunction(text);
    if (!function)
        return std::nullopt;
    return DetectedContent::color(function->color, std::move(function->hex), std::move(function->alpha));
}

std::optional<DetectedContent> fromValue(std::string_view text)
{
    if (auto content = fromHex(text))
        return content;
    if (auto content = fromFunction(text))
        return content;
    return fromModernFunction(text);
}

}  // namespace

std::optional<DetectedContent> ColorDetector::detect(std::string_view text, std::optional<std::string_view>) const
{
    if (auto content = fromValue(text))
        return content;
    // A line copied out of a style sheet: the colour it sets.
    if (const auto value = CssColor::declaredValue(text))
        return fromValue(*value);
    return std::nullopt;
}

}  // namespace clipmara
