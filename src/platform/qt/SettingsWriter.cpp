#include "platform/qt/SettingsWriter.h"

#include <QSettings>

namespace clipmara {

SettingsWriter::SettingsWriter(QString file)
    : writer("settings writer", [file = std::move(file)](Changes& batch) {
          QSettings settings(file, QSettings::IniFormat);
          for (const auto& [key, value] : batch) {
              if (value.isValid())
                  settings.setValue(key, value);
              else
                  settings.remove(key);
          }
          settings.sync();
      })
{ }

void SettingsWriter::set(const QString& key, const QVariant& value)
{
    writer.update([&](Changes& waiting) { waiting.emplace_back(key, value); });
}

bool SettingsWriter::flush(std::chrono::milliseconds bound)
{
    return writer.flush(bound);
}

}  // namespace clipmara
