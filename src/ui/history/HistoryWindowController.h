#pragma once

#include <QPointer>
#include <QString>

namespace clipmara {

class HistoryWindowModel;
class HistoryView;
class Preferences;

// Holds the one history window of the process. Closing the window only hides it; the menu's
// history row makes the controller forget it, and the next show() builds a new one. The window's
// frame is kept in the settings under "ClipmaraHistory" across launches, saved when the window
// closes (and at quit while it is open) by the settings' own writer, never on the UI thread.
class HistoryWindowController {
public:
    HistoryWindowController(HistoryWindowModel& state, Preferences& settings);
    ~HistoryWindowController();
    HistoryWindowController(const HistoryWindowController&) = delete;
    HistoryWindowController& operator=(const HistoryWindowController&) = delete;

    // Creates the window on first use, else brings the existing one to the front, and focuses it.
    // The window active before it opened is where the history pastes.
    void show();
    bool hasVisibleWindow() const;
    void closeWindow();
    // What the menu's history row does.
    void toggle();

    HistoryView* window() const;

private:
    void saveFrame();
    void restoreFrame();

    HistoryWindowModel& state;
    Preferences& settings;
    QPointer<HistoryView> view;
    // A window closed and not yet deleted: it still listens to the model, so it goes with us.
    QPointer<HistoryView> closing;
};

}  // namespace clipmara
