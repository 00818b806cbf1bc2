#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <cstdint>
#include <string>

namespace clipmara {

// sway floats a window of Clipmara's (the menu window) in the middle of the workspace, whatever
// place the window asks for. This moves it where Clipmara put it, through sway's IPC, once sway has
// mapped it: asked again every 20 ms until sway finds the window, for at most a second.
class SwayWindows final : public QObject {
    Q_OBJECT
public:
    explicit SwayWindows(std::string socketPath, QObject* parent = nullptr);

    // The X11 window `window` to `at` (layout coordinates); a newer request replaces an older one.
    void place(std::uint32_t window, QPoint at);

    // "[id=4194311] move absolute position 998 38": sway's command for it.
    static std::string moveCommand(std::uint32_t window, QPoint at);
    // Whether sway's reply to a command says every part of it succeeded.
    static bool succeeded(std::string_view reply);

private:
    void attempt();

    std::string socketPath;
    QTimer retry;
    std::uint32_t pending = 0;
    QPoint target;
    int attemptsLeft = 0;
};

}  // namespace clipmara
