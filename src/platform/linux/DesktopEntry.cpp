#include "platform/linux/DesktopEntry.h"

namespace clipmara::DesktopEntry {

namespace {

std::optional<std::string> execValue(std::string_view entry)
{
    bool inMainGroup = false;
    std::size_t position = 0;
    while (position <= entry.size()) {
        std::size_t end = entry.find('\n', position);
        if (end == std::string_view::npos)
            end = entry.size();
        const std::string_view line = entry.substr(position, end - position);
        position = end + 1;
        // Each group header switches the flag, so an Exec line in another group, such as an
        // action's, is passed over.
        if (line.starts_with('['))
            inMainGroup = line == "[Desktop Entry]";
        else if (inMainGroup && line.starts_with("Exec="))
            return std::string(line.substr(5));
    }
    return std::nullopt;
}

// The string-value escapes: \s \n \t \r \\ .
std::string unescapeValue(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        switch (next) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            out += '\\';
            out += next;
            break;  // left for the quoting rules
        }
    }
    return out;
}

}  // namespace

std::string fileURL(std::string_view path)
{
    constexpr std::string_view hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            std::string_view("/-._~").find(c) != std::string_view::npos) {
            url.push_back(c);
        } else {
            url.push_back('%');
            url.push_back(hex[byte >> 4]);
            url.push_back(hex[byte & 0xF]);
        }
    }
    return url;
}

std::optional<std::vector<std::string>> execArguments(std::string_view entry, const std::optional<std::string>& file)
{
    const auto raw = execValue(entry);
    if (!raw)
        return std::nullopt;
    const std::string value = unescapeValue(*raw);
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    bool onlyFieldCode = false;
    bool fileGiven = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if ((c == '\\' || (c == '%' && value[i + 1] == '%')) && i + 1 < value.size()) {
                current += value[++i];
            } else {
                current += c;
            }
            continue;
        }
        if (c == ' ' || c == '\t') {
            if (inArgument && !(onlyFieldCode && current.empty()))
                arguments.push_back(current);
            current.clear();
            inArgument = onlyFieldCode = false;
            continue;
        }
        inArgument = true;
        if (c == '"') {
            quoted = true;
        } else if (c == '%' && i + 1 < value.size()) {
            const char code = value[++i];
            if (code == '%') {
                current += '%';
            } else if (file && !fileGiven && (code == 'f' || code == 'F' || code == 'u' || code == 'U')) {
                // The file is an argument, never the program.
                if (arguments.empty())
                    return std::nullopt;
                current += code == 'f' || code == 'F' ? *file : fileURL(*file);
                fileGiven = true;
            } else {
                onlyFieldCode = current.empty();
            }
        } else {
            current += c;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inArgument && !(onlyFieldCode && current.empty()))
        arguments.push_back(current);
    if (arguments.empty())
        return std::nullopt;
    if (file && !fileGiven)
        arguments.push_back(*file);
    return arguments;
}

}  // namespace clipmara::DesktopEntry
