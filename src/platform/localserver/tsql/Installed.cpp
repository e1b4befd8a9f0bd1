#include "platform/localserver/tsql/Installed.h"

#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/tsql/Interpreter.h"
#include "platform/localserver/tsql/Procedure.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace localserver::tsql {

QStringList InstalledFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/tsql/procedures"), {QStringLiteral("*.sql")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    std::sort(files.begin(), files.end());
    return files;
}

void Register(const QString& database, const QString& text, const QString& expectedName)
{
    const std::shared_ptr<const Procedure> procedure = Procedure::Read(database, text);
    if (!expectedName.isEmpty() && procedure->Name().compare(expectedName, Qt::CaseInsensitive) != 0)
        throw db::Error(QStringLiteral("The file of procedure %1.%2 creates %3.")
                            .arg(database, expectedName, procedure->Name()));
    if (Registry::HasProcedure(database, procedure->Name()))
        throw db::Error(QStringLiteral("Procedure %1.%2 is written in T-SQL and registered besides (a C++ procedure "
                                       "of the same name): a procedure has one source.")
                            .arg(database, procedure->Name()));
    Registry::AddProcedure(database, procedure->Name(), Runner(procedure));
}

void RegisterInstalled()
{
    for (const QString& path : InstalledFiles()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw db::Error(QStringLiteral("Cannot read %1.").arg(path));
        const QFileInfo info(path);
        Register(info.dir().dirName(), QString::fromUtf8(file.readAll()), info.completeBaseName());
    }
}

} // namespace localserver::tsql
