#pragma once

#include <string>

namespace clipmara {

// Tells the user one short thing outside any window (a desktop notification, or the tray icon's
// message where there is no notification service). Never waits for the desktop.
class Notifier {
public:
    virtual ~Notifier() = default;

    virtual void notify(const std::string& summary, const std::string& body) = 0;
};

}  // namespace clipmara
