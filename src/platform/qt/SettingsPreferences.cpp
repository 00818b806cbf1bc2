#include "platform/qt/SettingsPreferences.h"

#include <QSettings>
#include <QStandardPaths>

namespace clipmara {

namespace {

QString keyOf(std::string_view key)
{
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

}  // namespace

QString SettingsPreferences::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/Clipmara/Clipmara.conf");
}

SettingsPreferences::SettingsPreferences() : SettingsPreferences(defaultFile()) { }

SettingsPreferences::SettingsPreferences(const QString& file) : writer(file)
{
    // Read here, before any change can reach the writer, so the map starts from what was stored.
    const QSettings stored(file, QSettings::IniFormat);
    for (const QString& key : stored.allKeys())
        values.insert(key, stored.value(key));
}

QVariant SettingsPreferences::value(std::string_view key) const
{
    return value(keyOf(key));
}

QVariant SettingsPreferences::value(const QString& key) const
{
    // A missing key gives an invalid QVariant, which matches none of the types the getters accept.
    return values.value(key);
}

void SettingsPreferences::setValue(const QString& key, const QVariant& value)
{
    values.insert(key, value);
    writer.set(key, value);
}

bool SettingsPreferences::flush(std::chrono::milliseconds bound)
{
    return writer.flush(bound);
}

// INI files keep no types: a one-element list reads back as a string and a boolean as "true".
std::optional<std::string> SettingsPreferences::string(std::string_view key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    return stored.toString().toStdString();
}

std::optional<bool> SettingsPreferences::boolean(std::string_view key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    // A value set in this run is still a real boolean and was answered above. From the file only
    // the exact words count, so "1" or "True" gives no value.
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = stored.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<std::vector<std::string>> SettingsPreferences::stringList(std::string_view key) const
{
    const QVariant stored = value(key);
    // The list {"a"} comes back from the file as the string "a" and becomes a list of one again.
    if (stored.typeId() == QMetaType::QString)
        return std::vector<std::string>{stored.toString().toStdString()};
    if (stored.typeId() != QMetaType::QStringList)
        return std::nullopt;
    std::vector<std::string> list;
    for (const QString& item : stored.toStringList())
        list.push_back(item.toStdString());
    return list;
}

std::optional<std::string> SettingsPreferences::bytes(std::string_view key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return stored.toByteArray().toStdString();
}

void SettingsPreferences::setString(std::string_view key, std::string value)
{
    setValue(keyOf(key), QString::fromStdString(value));
}

void SettingsPreferences::setBool(std::string_view key, bool value)
{
    setValue(keyOf(key), value);
}

void SettingsPreferences::setStringList(std::string_view key, std::vector<std::string> value)
{
    QStringList list;
    for (const std::string& item : value)
        list.append(QString::fromStdString(item));
    setValue(keyOf(key), list);
}

void SettingsPreferences::setBytes(std::string_view key, std::string value)
{
    setValue(keyOf(key), QByteArray::fromStdString(value));
}

void SettingsPreferences::remove(std::string_view key)
{
    // The map forgets the key at once; the invalid value below deletes it from the file, without
    // which it would be back at the next start.
    values.remove(keyOf(key));
    writer.set(keyOf(key), QVariant());
}

void SettingsPreferences::synchronize() { }

}  // namespace clipmara
