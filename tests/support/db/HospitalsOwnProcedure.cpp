/*
 * Wraps a registered procedure of the embedded server while the object lives. The constructor
 * looks up the current function, then registers a lambda that calls it and rewrites the session's
 * rows without SPID. The destructor registers the function it found again, so objects for one name
 * must go in reverse order of creation.
 */
#include "support/db/HospitalsOwnProcedure.h"

namespace support {

HospitalsOwnProcedure::HospitalsOwnProcedure(const QString& name, const QString& table, bool emptiesFirst)
    : name_(name), embedded_(localserver::Registry::FindProcedure(QStringLiteral("Billing"), name))
{
    const localserver::ProcedureFn embedded = embedded_;
    localserver::Registry::AddProcedure(
        QStringLiteral("Billing"), name,
        [embedded, table, emptiesFirst](localserver::ProcedureContext& context, const localserver::Arguments& args) {
            localserver::ProcedureResult result;
            context.Atomically([&] {
                // Emptying after the embedded call would delete the rows it has just written.
                if (emptiesFirst)
                    context.Execute(QStringLiteral("DELETE FROM %1").arg(table));
                result = embedded(context, args);
                // The rows the embedded procedure wrote for the session, written again as the hospital's procedure
                // writes them: every column but the workstation.
                const QString columns =
                    context
                        .Scalar(QStringLiteral("SELECT group_concat(name, ', ') FROM pragma_table_info('%1', '%2') "
                                               "WHERE name <> 'SPID'")
                                    .arg(table.section(u'.', 1), table.section(u'.', 0, 0)))
                        .toString();
                // The copy has to exist before the DELETE below removes the rows it is taken from.
                context.Execute(QStringLiteral("CREATE TEMP TABLE hospitals_rows AS SELECT %1 FROM %2 WHERE SPID = "
                                               "tsql_spid()")
                                    .arg(columns, table));
                context.Execute(QStringLiteral("DELETE FROM %1 WHERE SPID = tsql_spid()").arg(table));
                // SPID is not among the columns, so these rows take its default.
                context.Execute(
                    QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM temp.hospitals_rows").arg(table, columns));
                // Dropped so that the next call on this connection can create the table again.
                context.Execute(QStringLiteral("DROP TABLE temp.hospitals_rows"));
            });
            return result;
        });
}

HospitalsOwnProcedure::~HospitalsOwnProcedure()
{
    localserver::Registry::AddProcedure(QStringLiteral("Billing"), name_, embedded_);
}

} // namespace support
