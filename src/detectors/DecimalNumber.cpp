#include "detectors/DecimalNumber.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace clipmara::DecimalNumber {

namespace {

// from_chars gives no value for a number beyond double's range: tell overflow from underflow by
// the decimal position of the first significant digit.
double outOfRange(std::string_view text)
{
    const bool negative = text.starts_with('-');
    const std::size_t exponentAt = text.find_first_of("eE");
    long long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = text.substr(exponentAt + 1);
        if (digits.starts_with('+'))
            digits.remove_prefix(1);
        if (std::from_chars(digits.data(), digits.data() + digits.size(), exponent).ec ==
            std::errc::result_out_of_range)
            exponent = digits.starts_with('-') ? std::numeric_limits<long long>::min() / 2
                                               : std::numeric_limits<long long>::max() / 2;
    }
    const std::string_view mantissa = text.substr(0, exponentAt);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstSignificant = mantissa.find_first_of("123456789");
    if (firstSignificant == std::string_view::npos)
        return negative ? -0.0 : 0.0;
    const long long position = firstSignificant < point ? static_cast<long long>(point - firstSignificant)
                                                        : -static_cast<long long>(firstSignificant - point - 1);
    const double magnitude = position + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}

}  // namespace

std::optional<double> parse(std::string_view text)
{
    std::string_view number = text;
    // from_chars takes no "+" sign.
    if (number.starts_with('+')) {
        number.remove_prefix(1);
        if (number.starts_with('+') || number.starts_with('-'))
            return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (number.empty() || end != number.data() + number.size())
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return outOfRange(number);
    if (error != std::errc())
        return std::nullopt;
    return value;
}

}  // namespace clipmara::DecimalNumber
