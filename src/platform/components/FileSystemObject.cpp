#include "platform/components/FileSystemObject.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace components {

QString FileSystemObject::LocalPath(const QString& path)
{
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
#ifdef Q_OS_WIN
    if (root.size() == 1)
        root += ':';
    return QDir(root + '/').exists();
#else
    return root == "/";
#endif
}

} // namespace components
