#pragma once

#include <functional>
#include <optional>
#include <string>

namespace clipmara {

// The desktop's record that starts the application when the user logs in.
class LoginItem {
public:
    using Error = std::optional<std::string>;  // a description, or nothing on success

    virtual ~LoginItem() = default;

    // Only an installed copy (not one running from a build tree) may touch the record.
    virtual bool isInstalled() const = 0;
    // Registered and allowed to start at login.
    virtual bool isEnabled() const = 0;
    virtual Error registerItem() = 0;
    // Completes later, on the main thread.
    virtual void unregisterItem(std::function<void(Error)> completion) = 0;
};

}  // namespace clipmara
