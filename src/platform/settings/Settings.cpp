#include "platform/settings/Settings.h"

#include <QSettings>

namespace settings {

namespace {

QString& storeFolder()
{
    static QString folder;
    return folder;
}

// One store per application name, like the per-user registry branch of each program.
std::unique_ptr<QSettings> open(const QString& appName)
{
    if (!storeFolder().isEmpty())
        return std::make_unique<QSettings>(storeFolder() + "/" + appName + ".ini", QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "ReceivablesUserSettings", appName);
}

QString path(const QString& section, const QString& key)
{
    return section + "/" + key;
}

} // namespace

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue)
{
    auto store = open(appName);
    const QVariant value = store->value(path(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    auto store = open(appName);
    store->setValue(path(section, key), value);
    store->sync();
}

void SaveSettings(const QString& appName, const QString& section, const QList<std::pair<QString, QString>>& values)
{
    auto store = open(appName);
    // A value the store already holds is not written again, and a store that nothing changed is not
    // rewritten: the log-in saves its server and user name at every log-in, mostly the same ones.
    bool changed = false;
    for (const auto& [key, value] : values) {
        const QString name = path(section, key);
        const QVariant stored = store->value(name);
        if (stored.typeId() == QMetaType::QString && stored.toString() == value)
            continue;
        store->setValue(name, value);
        changed = true;
    }
    if (changed)
        store->sync();
}

void DeleteSetting(const QString& appName, const QString& section, const QString& key)
{
    auto store = open(appName);
    store->remove(path(section, key));
    store->sync();
}

void SetStoreFolder(const QString& folder)
{
    storeFolder() = folder;
}

} // namespace settings
