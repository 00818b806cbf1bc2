#include "detectors/PublicSuffix.h"

#include "detection/HostName.h"

#include <libpsl.h>

#include <memory>
#include <string>

namespace clipmara::PublicSuffix {

namespace {

struct ListDeleter {
    void operator()(psl_ctx_t* list) const { psl_free(list); }
};

// The newer of the list compiled into libpsl and the one the system's package keeps; read once,
// and only read from afterwards, which libpsl allows from any thread.
const psl_ctx_t* suffixList()
{
    static const std::unique_ptr<psl_ctx_t, ListDeleter> latest(psl_latest(nullptr));
    return latest ? latest.get() : psl_builtin();
}

bool isLabel(std::string_view label)
{
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
        return false;
    for (char c : label) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    }
    return true;
}

}  // namespace

bool isRegistrableName(std::string_view host)
{
    const psl_ctx_t* list = suffixList();
    if (!list || host.size() > 253)
        return false;
    const std::string name = HostName::asciiLowercase(host);
    for (std::size_t at = 0;;) {
        const std::size_t dot = name.find('.', at);
        if (!isLabel(std::string_view(name).substr(at, dot == std::string::npos ? std::string::npos : dot - at)))
            return false;
        if (dot == std::string::npos)
            break;
        at = dot + 1;
    }
    const char* registrable = psl_registrable_domain(list, name.c_str());
    if (!registrable)
        return false;
    // An unlisted last label counts as a suffix under the list's implicit "*" rule; here the suffix
    // must be one the list names.
    const char* suffix = std::char_traits<char>::find(registrable, std::char_traits<char>::length(registrable), '.');
    return suffix && psl_is_public_suffix2(list, suffix + 1, PSL_TYPE_ANY | PSL_TYPE_NO_STAR_RULE) != 0;
}

}  // namespace clipmara::PublicSuffix
