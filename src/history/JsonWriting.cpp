#include "history/JsonWriting.h"

#include <array>
#include <charconv>

namespace clipmara {

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence that starts the text (lead byte >= 0x80), or 0 when
// it is ill-formed; `consumed` is then its maximal ill-formed prefix (at least one byte).
std::size_t wellFormedLength(std::string_view text, std::size_t& consumed)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Narrower second bytes after E0 and ED shut out overlong forms and the surrogates U+D800
        // to U+DFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 would otherwise admit overlong forms, and F4 code points above U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    consumed = 1;
    if (length == 0)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size())
            return 0;
        const unsigned char next = byte(i);
        if (i == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF))
            return 0;
        // Stops growing before the first byte that doesn't fit, which is then scanned afresh: E2
        // 82 41 gives 2, so one U+FFFD and then a plain A.
        consumed = i + 1;
    }
    return length;
}

void appendEscaped(std::string& out, unsigned char c)
{
    static constexpr char hex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 0x0F];
    }
}

}  // namespace

void JsonWriting::appendString(std::string& out, std::string_view text)
{
    out += '"';
    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            std::size_t consumed = 0;
            if (const std::size_t length = wellFormedLength(text.substr(i), consumed); length > 0) {
                i += length;
                continue;
            }
            out.append(text, plainStart, i - plainStart);
            out += replacementCharacter;
            i += consumed;
        } else {
            out.append(text, plainStart, i - plainStart);
            appendEscaped(out, c);
            ++i;
        }
        // The next run starts after the input just replaced; otherwise its raw bytes would be
        // copied too.
        plainStart = i;
    }
    out.append(text, plainStart, i - plainStart);
    out += '"';
}

void JsonWriting::appendNumber(std::string& out, double value)
{
    std::array<char, 32> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    const std::string_view number(digits.data(), static_cast<std::size_t>(end - digits.data()));
    out += number;
    // A whole number such as 2 comes out without a fraction and needs the suffix; after an
    // exponent, as in 1e+300, it would break the number.
    if (number.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

}  // namespace clipmara
