#pragma once

#include "platform/Preferences.h"

#include <QSettings>

namespace clipmara {

// The preferences as an INI file, $XDG_CONFIG_HOME/Clipmara/Clipmara.conf. A file that cannot be
// read counts as empty; it is replaced at the next write.
class SettingsPreferences final : public Preferences {
public:
    SettingsPreferences();
    explicit SettingsPreferences(const QString& file);

    // $XDG_CONFIG_HOME/Clipmara/Clipmara.conf: also where the windows keep their frames.
    static QString defaultFile();

    std::optional<std::string> string(std::string_view key) const override;
    std::optional<bool> boolean(std::string_view key) const override;
    std::optional<std::vector<std::string>> stringList(std::string_view key) const override;

    void setString(std::string_view key, std::string value) override;
    void setBool(std::string_view key, bool value) override;
    void setStringList(std::string_view key, std::vector<std::string> value) override;
    void remove(std::string_view key) override;
    void synchronize() override;

private:
    QVariant value(std::string_view key) const;
    mutable QSettings settings;
};

}  // namespace clipmara
