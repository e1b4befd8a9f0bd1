/*
 * Turns paths as the program writes them into local ones before asking Qt about the disk. The file
 * and folder tests, GetBaseName and DeleteFile go through LocalPath, which moves drive A into the
 * folder read by DisketteFolder. BuildPath only joins text, and DriveExists judges a drive name by
 * itself.
 */
#include "platform/components/FileSystemObject.h"

#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

namespace components {

QString FileSystemObject::DisketteFolder()
{
    return settings::GetSetting("OvantaAR", "DISKETTE", "DriveA");
}

QString FileSystemObject::LocalPath(const QString& path)
{
    // A separator or the end must follow the colon: "A:\x" and "a:" match, "A:x" does not.
    static const QRegularExpression driveA(QStringLiteral("^[Aa]:([\\\\/]|$)"));
    if (driveA.match(path).hasMatch()) {
        const QString folder = DisketteFolder();
        if (!folder.isEmpty()) {
            QString rest = path.mid(2);
            rest.replace('\\', '/');
            // QDir::filePath returns an absolute name unchanged, so a leading slash left here
            // would lead out of the diskette folder.
            while (rest.startsWith('/'))
                rest.remove(0, 1);
            return rest.isEmpty() ? folder : QDir(folder).filePath(rest);
        }
    }
#ifdef Q_OS_WIN
    return path;
#else
    QString local = path;
    local.replace('\\', '/');
    return local;
#endif
}

QString FileSystemObject::BuildPath(const QString& folder, const QString& name) const
{
    if (folder.isEmpty())
        return name;
    QString left = folder;
    // A lone "/" is kept as the root, so "/" and "a" give "/a", while "C:\Data\" and "\a" give
    // "C:\Data\a".
    while (left.endsWith('\\') || (left.size() > 1 && left.endsWith('/')))
        left.chop(1);
    QString right = name;
    while (right.startsWith('\\') || right.startsWith('/'))
        right.remove(0, 1);
    if (left.endsWith('/'))
        return left + right;
    return left + '\\' + right;
}

QString FileSystemObject::GetBaseName(const QString& path) const
{
    // Only the last suffix is cut: "a.b.rpt" gives "a.b".
    return QFileInfo(LocalPath(path)).completeBaseName();
}

bool FileSystemObject::FileExists(const QString& path) const
{
    const QFileInfo info(LocalPath(path));
    return info.exists() && info.isFile();
}

bool FileSystemObject::FolderExists(const QString& path) const
{
    return QFileInfo(LocalPath(path)).isDir();
}

bool FileSystemObject::DriveExists(const QString& drive) const
{
    QString root = drive.trimmed();
    if (root.isEmpty())
        return false;
    if (root.compare("A", Qt::CaseInsensitive) == 0 || root.compare("A:", Qt::CaseInsensitive) == 0) {
        const QString folder = DisketteFolder();
        return !folder.isEmpty() && QDir(folder).exists();
    }
#ifdef Q_OS_WIN
    if (root.size() == 1)
        root += ':';
    return QDir(root + '/').exists();
#else
    return root == "/";
#endif
}

bool FileSystemObject::DeleteFile(const QString& path) const
{
    return QFile::remove(LocalPath(path));
}

} // namespace components
