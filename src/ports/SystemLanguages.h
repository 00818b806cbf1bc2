#pragma once

#include <string>
#include <vector>

namespace clipmara {

// The user's preferred interface languages, most preferred first, as BCP 47 codes ("zh-TW", "en-US").
class SystemLanguages {
public:
    virtual ~SystemLanguages() = default;
    virtual std::vector<std::string> preferredLanguages() const = 0;
};

}  // namespace clipmara
