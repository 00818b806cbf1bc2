#pragma once

#include "base/BackgroundWriter.h"

#include <QString>
#include <QVariant>

#include <chrono>
#include <utility>
#include <vector>

namespace clipmara {

// Puts settings into their INI file on a thread of its own, so a slow or stalled disk never holds up
// the user interface. Changes are applied in order, key by key, so keys written by others in the
// meantime are kept; each batch is one write of the file. Destroying it waits for what is queued.
class SettingsWriter {
public:
    explicit SettingsWriter(QString file);

    // An invalid value removes the key.
    void set(const QString& key, const QVariant& value);
    // Waits until everything queued before the call is written, at most `bound`; true when it is.
    bool flush(std::chrono::milliseconds bound = std::chrono::milliseconds::max());

private:
    using Changes = std::vector<std::pair<QString, QVariant>>;
    BackgroundWriter<Changes> writer;
};

}  // namespace clipmara
