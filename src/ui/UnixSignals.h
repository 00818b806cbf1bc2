#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace clipmara {

// Turns SIGTERM, SIGINT and SIGHUP (logout, Ctrl-C) into a call on the event loop, so the
// application ends the way Quit ends it.
class UnixSignals final : public QObject {
    Q_OBJECT
public:
    explicit UnixSignals(std::function<void()> onTermination, QObject* parent = nullptr);
    ~UnixSignals() override;

private:
    static void handle(int signal);

    std::function<void()> onTermination;
    QSocketNotifier* notifier = nullptr;
};

}  // namespace clipmara
