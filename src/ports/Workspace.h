#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// The desktop's handlers for links and applications.
class Workspace {
public:
    // Told once whether the desktop took a link: false when nothing would open it.
    using Opened = std::function<void(bool accepted)>;

    virtual ~Workspace() = default;

    // Hands the link to the application registered for it: the browser for web links, the mail
    // program for "mailto:", the telephony program for "tel:". `opened` hears once, at once or later.
    virtual void openLink(std::string_view link, Opened opened) = 0;
    // The calendar application (the desktop's handler for text/calendar), or nothing.
    virtual std::optional<std::string> calendarApplication() const = 0;
    // Starts the application, or brings it forward when it runs; whether it started.
    virtual bool openApplication(std::string_view application) = 0;
};

}  // namespace clipmara
