/*
 * Turns the program's arguments into an import run and an exit code: it finds the folder, opens
 * the local database, hands both to mastersimport::Import and prints the report, loaded rows to
 * standard output and refusals to standard error.
 */
#include "accounts/MastersImportCommand.h"

#include "accounts/MastersImport.h"
#include "platform/components/LocalData.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QTextStream>

namespace accounts {

std::optional<int> RunMastersImport(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--import-masters"));
    if (at < 0)
        return std::nullopt;
    QTextStream out(stdout), err(stderr);
    // value() gives an empty string when the flag is the last argument, so a missing folder ends
    // in the usage text, as does another option standing where the folder belongs.
    const QString folder = arguments.value(at + 1);
    if (folder.isEmpty() || folder.startsWith(QLatin1String("--"))) {
        err << "Usage: receivables --import-masters <folder of the CSV files>\n";
        return 1;
    }
    try {
        QString why;
        const std::shared_ptr<db::Connection> connection = components::OpenStartedLocalData(&why);
        if (!connection) {
            err << why << '\n';
            return 1;
        }
        const mastersimport::Report report = mastersimport::Import(*connection, folder);
        if (!report.Imported()) {
            for (const QString& refused : report.refused)
                err << refused << '\n';
            err << "Nothing was imported.\n";
            return 1;
        }
        for (const auto& [file, rows] : report.loaded)
            out << file << ": " << rows << " rows\n";
        return 0;
    } catch (const db::Error& error) {
        err << error.Description() << '\n';
        return 1;
    }
}

} // namespace accounts
