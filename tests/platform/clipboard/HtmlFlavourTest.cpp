/*
 * Checks that HTML bytes in several encodings come out of HtmlFlavour::toUtf8 as UTF-8, with any
 * byte order mark removed and a charset declaration left as it was.
 */
#include "platform/clipboard/HtmlFlavour.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

using namespace clipmara;

namespace {

TEST(HtmlFlavour, ReadsEveryEncodingBrowsersAndEditorsHandOut)
{
    using namespace std::string_literals;
    // The UTF-16 rows need the s suffix: without it the string would end at the first zero byte.
    const struct {
        const char* what;
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"utf-8", "<b>Grüße 你好</b>", "<b>Grüße 你好</b>"},
        {"utf-8 with bom", "\xEF\xBB\xBF<i>é</i>", "<i>é</i>"},
        {"utf-16le with bom", "\xFF\xFE<\0b\0>\0\xE9\0<\0/\0b\0>\0"s, "<b>é</b>"},
        {"utf-16be with bom", "\xFE\xFF\0<\0p\0>\x4F\x60\0<\0/\0p\0>"s, "<p>你</p>"},
        {"declared latin-1", "<meta charset=\"iso-8859-1\"><p>caf\xE9</p>", "<meta charset=\"iso-8859-1\"><p>café</p>"},
        {"undeclared single-byte", "<p>\x93quoted\x94</p>", "<p>“quoted”</p>"},
        {"empty", "", ""},
    };
    for (const auto& [what, bytes, utf8] : cases)
        EXPECT_EQ(HtmlFlavour::toUtf8(bytes), utf8) << what;
}

TEST(HtmlFlavour, BrokenUtf16IsStillValidUtf8)
{
    using namespace std::string_literals;
    // Read as little-endian, 3D D8 is 0xD83D, a high surrogate with no partner. Only validity is
    // checked, not the exact replacement text.
    const std::string oddLength = "\xFF\xFE<\0b\0>\0\x3D\xD8"s + "x";  // a lone surrogate and a stray byte
    EXPECT_TRUE(Utf8::isValid(HtmlFlavour::toUtf8(oddLength)));
}

}  // namespace
