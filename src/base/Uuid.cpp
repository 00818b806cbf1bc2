#include "base/Uuid.h"

#include <random>
#include <sys/random.h>

namespace clipmara {

namespace {

constexpr std::array<std::size_t, 4> dashes{8, 13, 18, 23};

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

Uuid Uuid::random()
{
    Uuid uuid;
    // From the kernel each time: a generator of our own would repeat its ids in a forked process,
    // and the history's journals tell entries apart by id alone.
    if (::getrandom(uuid.octets.data(), uuid.octets.size(), 0) == static_cast<ssize_t>(uuid.octets.size())) {
        uuid.octets[6] = static_cast<std::uint8_t>((uuid.octets[6] & 0x0F) | 0x40);  // version 4
        uuid.octets[8] = static_cast<std::uint8_t>((uuid.octets[8] & 0x3F) | 0x80);  // RFC variant
        return uuid;
    }
    // Seeded once from the operating system's entropy source.
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    for (std::size_t i = 0; i < 16; i += 8) {
        const std::uint64_t bits = generator();
        for (std::size_t j = 0; j < 8; ++j)
            uuid.octets[i + j] = static_cast<std::uint8_t>(bits >> (8 * j));
    }
    uuid.octets[6] = static_cast<std::uint8_t>((uuid.octets[6] & 0x0F) | 0x40);  // version 4
    uuid.octets[8] = static_cast<std::uint8_t>((uuid.octets[8] & 0x3F) | 0x80);  // RFC variant
    return uuid;
}

std::optional<Uuid> Uuid::parse(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    Uuid uuid;
    std::size_t octet = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (i == dashes[0] || i == dashes[1] || i == dashes[2] || i == dashes[3]) {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        const int high = hexValue(text[i]);
        // Reading i + 1 stays in range and never pairs across a dash, because the digit runs
        // between dashes (8, 4, 4, 4, 12) are all even.
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        uuid.octets[octet++] = static_cast<std::uint8_t>(high * 16 + low);
        i += 2;
    }
    return uuid;
}

std::string Uuid::string() const
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < octets.size(); ++i) {
        // Counted in octets, these are the same places as `dashes`: four octets make 8 characters,
        // and six octets plus one dash make 13.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(digits[octets[i] >> 4]);
        text.push_back(digits[octets[i] & 0x0F]);
    }
    return text;
}

}  // namespace clipmara
