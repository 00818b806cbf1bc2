#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// The desktop's handlers for links and applications.
class Workspace {
public:
    virtual ~Workspace() = default;

    // Hands the link to the application registered for it: the browser for web links, the mail
    // program for "mailto:", the telephony program for "tel:".
    virtual void openLink(std::string_view link) = 0;
    // The calendar application (the desktop's handler for text/calendar), or nothing.
    virtual std::optional<std::string> calendarApplication() const = 0;
    // Starts the application, or brings it forward when it runs.
    virtual void openApplication(std::string_view application) = 0;
};

}  // namespace clipmara
