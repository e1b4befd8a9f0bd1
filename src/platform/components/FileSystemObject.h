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
    // letters only the root "/" exists. Drive A, the bank's diskette, exists when its folder does.
    bool DriveExists(const QString& drive) const;
    // Removes a file; false when it could not be removed.
    bool DeleteFile(const QString& path) const;

    // The local form of a path written with backslashes; a path on drive A ("A:\PAYROLL.dat") lies in
    // the user's diskette folder.
    static QString LocalPath(const QString& path);
    // The folder that stands for drive A, the diskette the bank's remittance file is written to: the
    // user's setting "DriveA" of the section "DISKETTE"; empty when none was set (no diskette).
    static QString DisketteFolder();
};

} // namespace components
