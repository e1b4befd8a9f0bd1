/*
 * Reads and saves build files of one shape, with the table and column names taken from the
 * descriptor. Those names are placed into the SQL text because identifiers cannot be bound as
 * parameters, while the row's values are bound.
 */
#include "platform/localserver/procedures/Billing/CodedBuildFile.h"

#include "platform/db/Error.h"

namespace localserver::procedures {

ProcedureResult LoadCodedBuildFile(ProcedureContext& context, const CodedBuildFile& file)
{
    ProcedureResult result;
    result.results.append(context.Query(QStringLiteral("SELECT %1 AS Code, Name, %2, Status FROM %3 ORDER BY %1")
                                            .arg(file.codeColumn, file.thirdColumn, file.table)));
    return result;
}

ProcedureResult SaveCodedBuildFile(ProcedureContext& context, const CodedBuildFile& file, const Arguments& args)
{
    const QString code = args.value(0).toString().trimmed();
    if (code.isEmpty())
        throw db::Error(QStringLiteral("The code of a %1 row is empty.").arg(file.table));
    ProcedureResult result;
    // One transaction holds both steps, so a failed update does not leave a new code without its
    // name and status.
    context.Atomically([&] {
        context.Execute(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (?1)").arg(file.table, file.codeColumn),
                        {code});
        // Only the update is counted, so adding a code does not report its insert as well.
        result.rowsAffected =
            context.Execute(QStringLiteral("UPDATE %1 SET Name = ?2, %3 = ?3, Status = ?4 WHERE %2 = ?1")
                                .arg(file.table, file.codeColumn, file.thirdColumn),
                            {code, args.value(1).toString(), args.value(2).toString(), args.value(3).toString()});
    });
    return result;
}

} // namespace localserver::procedures
