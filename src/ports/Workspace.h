#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// The desktop's handlers for links and calendar events.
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
    // Hands an iCalendar object to the application: saved to a new file that only the user can
    // read, which the application is started with. Whether it started.
    virtual bool openEvent(std::string_view application, std::string_view icsText) = 0;
};

}  // namespace clipmara
