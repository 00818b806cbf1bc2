#pragma once

#include "ports/Preferences.h"

#include "platform/qt/SettingsWriter.h"

#include <QVariantMap>

namespace clipmara {

// The preferences as an INI file, $XDG_CONFIG_HOME/Clipmara/Clipmara.conf. The file is read once;
// reads are answered from memory and writes go to the file on the writer's thread, so the user
// interface never waits for the disk. A file that cannot be read counts as empty; it is replaced
// at the next write.
class SettingsPreferences final : public Preferences {
public:
    SettingsPreferences();
    explicit SettingsPreferences(const QString& file);

    // $XDG_CONFIG_HOME/Clipmara/Clipmara.conf: also where the windows keep their frames.
    static QString defaultFile();

    std::optional<std::string> string(std::string_view key) const override;
    std::optional<bool> boolean(std::string_view key) const override;
    std::optional<std::vector<std::string>> stringList(std::string_view key) const override;
    std::optional<std::string> bytes(std::string_view key) const override;

    void setString(std::string_view key, std::string value) override;
    void setBool(std::string_view key, bool value) override;
    void setStringList(std::string_view key, std::vector<std::string> value) override;
    void setBytes(std::string_view key, std::string value) override;
    void remove(std::string_view key) override;
    // The writer puts every change on disk promptly anyway; nothing here waits for it.
    void synchronize() override;

    // Any value under any key (window frames).
    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);

    // Waits at most `bound` for the changes made so far to be on disk; true when they are.
    bool flush(std::chrono::milliseconds bound = std::chrono::milliseconds::max());

private:
    QVariant value(std::string_view key) const;

    QVariantMap values;
    SettingsWriter writer;
};

}  // namespace clipmara
