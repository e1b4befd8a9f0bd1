#pragma once

#include <QString>

namespace components {

// The few path services the windows use. Paths may be written with backslashes, as the program's
// folders are composed ("<folder>\<file>"); they are read with either separator.
class FileSystemObject {
public:
    // folder and name joined by exactly one backslash.
    QString BuildPath(const QString& folder, const QString& name) const;
    // The last path component without its extension ("C:\A\Aging.rpt" gives "Aging").
    QString GetBaseName(const QString& path) const;
    bool FileExists(const QString& path) const;
    bool FolderExists(const QString& path) const;
    // A drive letter ("C:" or "C") exists when it names a mounted root; on systems without drive
    // letters only the root "/" exists.
    bool DriveExists(const QString& drive) const;

    // The local form of a path written with backslashes.
    static QString LocalPath(const QString& path);
};

} // namespace components
