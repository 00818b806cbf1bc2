#include "platform/qt/SettingsWriter.h"

#include <QSettings>

namespace clipmara {

SettingsWriter::SettingsWriter(QString file) : file(std::move(file)), worker([this] { run(); }) {}

SettingsWriter::~SettingsWriter()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    worker.join();
}

void SettingsWriter::set(const QString& key, const QVariant& value)
{
    {
        std::lock_guard lock(mutex);
        queue.emplace_back(key, value);
    }
    changed.notify_all();
}

bool SettingsWriter::flush(std::chrono::milliseconds bound)
{
    std::unique_lock lock(mutex);
    const auto done = [this] { return queue.empty() && !writing; };
    if (bound == std::chrono::milliseconds::max()) {
        changed.wait(lock, done);
        return true;
    }
    return changed.wait_for(lock, bound, done);
}

void SettingsWriter::run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return !queue.empty() || stopping; });
        if (queue.empty())
            return;  // stopping, and nothing left to write
        std::vector<std::pair<QString, QVariant>> batch;
        batch.swap(queue);
        writing = true;
        lock.unlock();
        {
            QSettings settings(file, QSettings::IniFormat);
            for (const auto& [key, value] : batch) {
                if (value.isValid())
                    settings.setValue(key, value);
                else
                    settings.remove(key);
            }
            settings.sync();
        }
        lock.lock();
        writing = false;
        changed.notify_all();
    }
}

}  // namespace clipmara
