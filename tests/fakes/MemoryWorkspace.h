#pragma once

#include "ports/Workspace.h"

#include <vector>

namespace clipmara {

// A workspace that only records what it was asked to open, for tests and for running without a desktop.
class MemoryWorkspace final : public Workspace {
public:
    void openLink(std::string_view link, Opened opened) override;
    std::optional<std::string> calendarApplication() const override { return calendar; }
    bool openEvent(std::string_view application, std::string_view icsText) override;

    // The application that stands for the calendar; none by default.
    std::optional<std::string> calendar;
    // Whether the desktop takes what it is asked to open.
    bool accepts = true;

    const std::vector<std::string>& openedLinks() const { return links; }
    struct Event {
        std::string application;
        std::string icsText;
    };
    const std::vector<Event>& openedEvents() const { return events; }

private:
    std::vector<std::string> links;
    std::vector<Event> events;
};

}  // namespace clipmara
