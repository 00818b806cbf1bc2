#include "platform/clipboard/HtmlFlavour.h"

#include "base/Regex.h"
#include "base/Utf8.h"

#include <unicode/ucnv.h>

#include <memory>

namespace clipmara::HtmlFlavour {

namespace {

std::string convert(std::string_view bytes, const char* charset)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> from(ucnv_open(charset, &status), &ucnv_close);
    std::unique_ptr<UConverter, decltype(&ucnv_close)> to(ucnv_open("UTF-8", &status), &ucnv_close);
    if (U_FAILURE(status))
        return {};
    // A two-byte UTF-16 unit or a Windows-1252 byte needs at most three bytes in UTF-8: 0x80, the
    // euro sign, becomes E2 82 AC. Running out of room counts as failure and gives an empty
    // string.
    std::string out(bytes.size() * 3 + 16, '\0');
    char* target = out.data();
    const char* source = bytes.data();
    ucnv_convertEx(to.get(), from.get(), &target, out.data() + out.size(), &source, bytes.data() + bytes.size(),
        nullptr, nullptr, nullptr, nullptr, true, true, &status);
    if (U_FAILURE(status))
        return {};
    out.resize(static_cast<std::size_t>(target - out.data()));
    return Utf8::sanitized(out);
}

// The charset a <meta> of the first kilobytes names.
std::string declaredCharset(std::string_view bytes)
{
    static thread_local const Regex meta(
        R"(<meta[^>]*charset\s*=\s*["']?([A-Za-z0-9_:.\-]+))", RegexOptions::caseInsensitive);
    const std::string_view head = bytes.substr(0, 4096);
    const std::string ascii = Utf8::sanitized(head);
    if (const auto match = meta.firstMatch(ascii))
        return std::string(*match->text(ascii, 1));
    return {};
}

}  // namespace

std::string toUtf8(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return Utf8::sanitized(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE"))
        return convert(bytes.substr(2), "UTF-16LE");
    if (bytes.starts_with("\xFE\xFF"))
        return convert(bytes.substr(2), "UTF-16BE");
    // Valid UTF-8 outranks a declared charset, which is not even looked up then.
    if (Utf8::isValid(bytes))
        return std::string(bytes);
    const std::string charset = declaredCharset(bytes);
    if (!charset.empty()) {
        std::string converted = convert(bytes, charset.c_str());
        if (!converted.empty())
            return converted;
    }
    return convert(bytes, "windows-1252");
}

}  // namespace clipmara::HtmlFlavour
