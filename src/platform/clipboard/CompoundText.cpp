#include "platform/clipboard/CompoundText.h"

#include "base/Utf8.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <memory>

namespace clipmara::CompoundText {

namespace {

constexpr char escape = '\x1b';
constexpr unsigned char csi = 0x9b;

// A graphic set as decoded here: bytes taken 7-bit (0x21–0x7e) and handed to an ICU converter after
// `offset` is added to each, or mapped by arithmetic for the two sets ICU has no converter for alone.
struct Set {
    const char* converter;  // ICU name; null for the arithmetic sets
    unsigned char offset;  // added to each 7-bit byte before conversion
    int width;  // bytes per character
    bool ninetySix;  // 0x20 and 0x7f are characters too (96-character sets)
};

constexpr Set ascii{nullptr, 0, 1, false};
constexpr Set jisRoman{nullptr, 1, 1, false};  // arithmetic, see decodeSingle
constexpr Set katakana{nullptr, 2, 1, false};  // arithmetic, see decodeSingle

// 96-character sets by their final byte (ESC - F): the right halves of ISO 8859.
struct Designation {
    char final;
    Set set;
};
constexpr std::array<Designation, 14> ninetySixSets{{
    {'A', {"ISO-8859-1", 0x80, 1, true}},
    {'B', {"ISO-8859-2", 0x80, 1, true}},
    {'C', {"ISO-8859-3", 0x80, 1, true}},
    {'D', {"ISO-8859-4", 0x80, 1, true}},
    {'F', {"ISO-8859-7", 0x80, 1, true}},
    {'G', {"ISO-8859-6", 0x80, 1, true}},
    {'H', {"ISO-8859-8", 0x80, 1, true}},
    {'L', {"ISO-8859-5", 0x80, 1, true}},
    {'M', {"ISO-8859-9", 0x80, 1, true}},
    {'V', {"ISO-8859-10", 0x80, 1, true}},
    {'Y', {"ISO-8859-13", 0x80, 1, true}},
    {'_', {"ISO-8859-14", 0x80, 1, true}},
    {'b', {"ISO-8859-15", 0x80, 1, true}},
    {'f', {"ISO-8859-16", 0x80, 1, true}},
}};
// 94-character sets (ESC ( F into the left half, ESC ) F into the right half).
constexpr std::array<Designation, 3> ninetyFourSets{{{'B', ascii}, {'J', jisRoman}, {'I', katakana}}};
// 94×94 sets (ESC $ ( F, ESC $ ) F; ESC $ F for the old form), decoded through their EUC forms.
constexpr std::array<Designation, 4> doubleSets{{
    {'A', {"GB2312", 0x80, 2, false}},
    {'B', {"EUC-JP", 0x80, 2, false}},
    {'@', {"EUC-JP", 0x80, 2, false}},
    {'C', {"EUC-KR", 0x80, 2, false}},
}};

template <std::size_t size> const Set* find(const std::array<Designation, size>& table, char final)
{
    const auto found =
        std::find_if(table.begin(), table.end(), [final](const Designation& each) { return each.final == final; });
    return found == table.end() ? nullptr : &found->set;
}

// Converts the whole of `bytes` from the charset to UTF-8, or nothing at the first byte it lacks.
std::optional<std::string> convert(const char* charset, std::string_view bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> from(ucnv_open(charset, &status), &ucnv_close);
    std::unique_ptr<UConverter, decltype(&ucnv_close)> to(ucnv_open("UTF-8", &status), &ucnv_close);
    if (U_FAILURE(status))
        return std::nullopt;
    ucnv_setToUCallBack(from.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::string out(bytes.size() * 4 + 16, '\0');
    char* target = out.data();
    const char* source = bytes.data();
    ucnv_convertEx(to.get(), from.get(), &target, out.data() + out.size(), &source, bytes.data() + bytes.size(),
        nullptr, nullptr, nullptr, nullptr, true, true, &status);
    if (U_FAILURE(status) || source != bytes.data() + bytes.size())
        return std::nullopt;
    out.resize(static_cast<std::size_t>(target - out.data()));
    return out;
}

bool decodeArithmetic(const Set& set, unsigned char byte, std::string& out)
{
    if (set.offset == 0) {
        out += static_cast<char>(byte);
    } else if (set.offset == 1) {
        // JIS X 0201 Roman: ASCII but for the yen sign and the overline.
        Utf8::append(out, byte == 0x5c ? U'\u00a5' : byte == 0x7e ? U'\u203e' : char32_t{byte});
    } else {
        if (byte < 0x21 || byte > 0x5f)
            return false;
        Utf8::append(out, U'\uff61' + (byte - 0x21));
    }
    return true;
}

class Decoder {
public:
    explicit Decoder(std::string_view bytes) : bytes(bytes) { }

    std::optional<std::string> run()
    {
        while (at < bytes.size()) {
            const auto byte = static_cast<unsigned char>(bytes[at]);
            bool ok = true;
            if (byte == static_cast<unsigned char>(escape))
                ok = designate();
            else if (byte == csi)
                ok = skipDirection();
            else if (byte < 0x20 || byte == 0x7f)
                out += static_cast<char>(bytes[at++]);
            else if (byte == 0x20)
                out += ' ', ++at;
            else if (byte >= 0x80 && byte < 0xa0)
                ok = false;
            else
                ok = decodeRun(byte >= 0x80 ? right : left, byte >= 0x80);
            if (!ok)
                return std::nullopt;
        }
        return std::move(out);
    }

private:
    // The characters from here to the next byte that is not of the same half.
    bool decodeRun(const Set& set, bool high)
    {
        std::size_t end = at;
        while (end < bytes.size()) {
            const auto byte = static_cast<unsigned char>(bytes[end]);
            const unsigned char low = byte & 0x7f;
            if ((byte >= 0x80) != high || low < 0x20 || (!set.ninetySix && (low == 0x20 || low == 0x7f)))
                break;
            ++end;
        }
        if (end == at || (end - at) % static_cast<std::size_t>(set.width) != 0)
            return false;
        const std::string_view run = bytes.substr(at, end - at);
        at = end;
        if (!set.converter) {
            for (const char c : run)
                if (!decodeArithmetic(set, static_cast<unsigned char>(c) & 0x7f, out))
                    return false;
            return true;
        }
        std::string shifted(run);
        for (char& c : shifted)
            c = static_cast<char>((static_cast<unsigned char>(c) & 0x7f) + set.offset);
        const std::optional<std::string> decoded = convert(set.converter, shifted);
        if (!decoded)
            return false;
        out += *decoded;
        return true;
    }

    bool designate()
    {
        const std::string_view rest = bytes.substr(at + 1);
        const auto startsWith = [&](std::string_view prefix) { return rest.starts_with(prefix); };
        if (rest.size() >= 2 && (rest[0] == '(' || rest[0] == ')')) {
            const Set* set = find(ninetyFourSets, rest[1]);
            at += 3;
            return set && place(*set, rest[0] == ')');
        }
        if (rest.size() >= 2 && rest[0] == '-') {
            const Set* set = find(ninetySixSets, rest[1]);
            at += 3;
            return set && place(*set, true);
        }
        if (rest.size() >= 3 && rest[0] == '$' && (rest[1] == '(' || rest[1] == ')')) {
            const Set* set = find(doubleSets, rest[2]);
            at += 4;
            return set && place(*set, rest[1] == ')');
        }
        if (rest.size() >= 2 && rest[0] == '$') {
            const Set* set = find(doubleSets, rest[1]);
            at += 3;
            return set && place(*set, false);
        }
        if (startsWith("%G"))
            return utf8Segment();
        if (startsWith("%/"))
            return extendedSegment();
        return false;
    }

    bool place(const Set& set, bool inRight)
    {
        // A 96-character set has no place in the left half.
        if (!inRight && set.ninetySix)
            return false;
        (inRight ? right : left) = set;
        return true;
    }

    // ESC % G … ESC % @: UTF-8 between the two.
    bool utf8Segment()
    {
        at += 3;
        const std::size_t end = bytes.find("\x1b%@", at);
        const std::string_view segment =
            bytes.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (!Utf8::isValid(segment))
            return false;
        out += segment;
        at = end == std::string_view::npos ? bytes.size() : end + 3;
        return true;
    }

    // ESC % / F M L name STX bytes: a segment in a charset named by its X registry and encoding,
    // M and L giving the length of name, STX and bytes.
    bool extendedSegment()
    {
        if (at + 6 > bytes.size())
            return false;
        const auto m = static_cast<unsigned char>(bytes[at + 4]), l = static_cast<unsigned char>(bytes[at + 5]);
        if (m < 0x80 || l < 0x80)
            return false;
        const std::size_t length = static_cast<std::size_t>(m - 0x80) * 128 + (l - 0x80);
        const std::size_t begin = at + 6;
        if (begin + length > bytes.size())
            return false;
        const std::string_view segment = bytes.substr(begin, length);
        const std::size_t stx = segment.find('\x02');
        if (stx == std::string_view::npos)
            return false;
        std::string name(segment.substr(0, stx));
        // X names charsets "big5-0", "iso8859-15": the trailing "-0" is no part of ICU's name.
        if (name.ends_with("-0"))
            name.resize(name.size() - 2);
        const std::optional<std::string> decoded = convert(name.c_str(), segment.substr(stx + 1));
        if (!decoded || name.empty())
            return false;
        out += *decoded;
        at = begin + length;
        return true;
    }

    // CSI 1 ], CSI 2 ], CSI ]: the direction of the text, which UTF-8 does not carry.
    bool skipDirection()
    {
        std::size_t end = at + 1;
        if (end < bytes.size() && (bytes[end] == '1' || bytes[end] == '2'))
            ++end;
        if (end >= bytes.size() || bytes[end] != ']')
            return false;
        at = end + 1;
        return true;
    }

    std::string_view bytes;
    std::size_t at = 0;
    std::string out;
    Set left = ascii;
    Set right = ninetySixSets[0].set;
};

}  // namespace

std::optional<std::string> toUtf8(std::string_view bytes)
{
    return Decoder(bytes).run();
}

}  // namespace clipmara::CompoundText
