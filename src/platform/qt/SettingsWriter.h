#pragma once

#include <QString>
#include <QVariant>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace clipmara {

// Puts settings into their INI file on a thread of its own, so a slow or stalled disk never holds up
// the user interface. Changes are applied in order, key by key, so keys written by others in the
// meantime are kept; each batch is one write of the file.
class SettingsWriter {
public:
    explicit SettingsWriter(QString file);
    // Waits for what is queued (see finish).
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    // An invalid value removes the key.
    void set(const QString& key, const QVariant& value);
    // Waits until everything queued before the call is written, at most `bound`; true when it is.
    bool flush(std::chrono::milliseconds bound = std::chrono::milliseconds::max());

private:
    void run();

    QString file;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<QString, QVariant>> queue;
    bool writing = false;
    bool stopping = false;
    std::thread worker;
};

}  // namespace clipmara
