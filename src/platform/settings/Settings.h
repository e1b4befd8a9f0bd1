#pragma once

#include <QList>
#include <QString>

#include <utility>

// The per-user settings store: values kept by application, section and key for the workstation's
// current user (the program's stand-in for the per-user registry branch).
namespace settings {

// The stored text, or defaultValue when the key has never been written.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
// Several keys of one section (key, value) written at once: the store's file is written once, not once a key,
// and not at all when every key already holds its value.
void SaveSettings(const QString& appName, const QString& section, const QList<std::pair<QString, QString>>& values);
// Removes one key (a missing key is not an error).
void DeleteSetting(const QString& appName, const QString& section, const QString& key);

// Keeps every value in one INI file below folder instead of the user's own store (tests); an empty
// folder returns to the user's store.
void SetStoreFolder(const QString& folder);

} // namespace settings
