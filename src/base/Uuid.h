#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// A 128-bit identifier; random ones are version 4 (RFC 9562).
class Uuid {
public:
    static Uuid random();
    // Reads the 8-4-4-4-12 hexadecimal form, either case.
    static std::optional<Uuid> parse(std::string_view text);

    // The 8-4-4-4-12 form in upper case.
    std::string string() const;
    const std::array<std::uint8_t, 16>& bytes() const { return octets; }

    friend bool operator==(const Uuid&, const Uuid&) = default;
    // clang-tidy 14 takes the 0 a defaulted <=> compares with for a null pointer.
    friend auto operator<=>(const Uuid&, const Uuid&) = default;  // NOLINT(modernize-use-nullptr)

private:
    std::array<std::uint8_t, 16> octets{};
};

}  // namespace clipmara
