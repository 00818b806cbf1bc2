#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QSocketNotifier;

namespace clipmara {

// Turns SIGTERM, SIGINT and SIGHUP (logout, Ctrl-C) into a call on the event loop, so the
// application ends the way Quit ends it. Signals ignored at start (nohup) are left ignored.
class UnixSignals final : public QObject {
    Q_OBJECT
public:
    explicit UnixSignals(std::function<void()> onTermination, QObject* parent = nullptr);
    ~UnixSignals() override;

private:
    static void handle(int signal);

    std::function<void()> onTermination;
    QSocketNotifier* notifier = nullptr;
    std::vector<int> handled;
};

}  // namespace clipmara
