#pragma once

#include "platform/Workspace.h"

namespace clipmara {

// Links go to xdg-open through QDesktopServices; the calendar is the desktop's handler for
// text/calendar, started from its desktop entry. No shell ever sees a link or a command.
class DesktopWorkspace final : public Workspace {
public:
    void openLink(std::string_view link) override;
    // The desktop entry's id, such as "org.gnome.Calendar.desktop".
    std::optional<std::string> calendarApplication() const override;
    void openApplication(std::string_view application) override;
};

}  // namespace clipmara
