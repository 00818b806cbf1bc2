#pragma once

#include "ports/Workspace.h"

#include <QObject>

#include <chrono>

namespace clipmara {

// Links go to xdg-open, events to the desktop's handler for text/calendar, started from its
// desktop entry with the event's file. No shell ever sees a link, a path or a command.
//
// xdg-open is run here rather than through QDesktopServices, which only says whether it started:
// its exit status is what tells whether any handler took the link ("tel:" often has none).
class DesktopWorkspace final : public Workspace {
public:
    // Where xdg-open has no opener of the desktop's own, it runs the browser in the foreground and
    // ends only with it: still running after this long, it has found a handler.
    static constexpr std::chrono::milliseconds settleTime{2000};

    explicit DesktopWorkspace(std::chrono::milliseconds settle = settleTime);

    void openLink(std::string_view link, Opened opened) override;
    // The desktop entry's id, such as "org.gnome.Calendar.desktop".
    std::optional<std::string> calendarApplication() const override;
    // The event file goes to the calendar's own Exec line (argv, no shell).
    bool openEvent(std::string_view application, std::string_view icsText) override;

private:
    std::chrono::milliseconds settle;
    QObject openers;  // parent of the running xdg-open processes
};

}  // namespace clipmara
