/*
 * Hands out numbers from rows of a counter table, one row per counter name. AddNumberingProcedure
 * wraps NextPatientNumber in a registered procedure, so each call of that procedure takes one
 * number.
 */
#include "platform/localserver/procedures/Patient_Data/NumberCounter.h"

#include "platform/db/Error.h"

namespace localserver::procedures {

QString NextPatientNumber(ProcedureContext& context, const QString& counter, int width)
{
    qlonglong number = 0;
    context.Atomically([&] {
        // A missing counter starts at 0, so the update below gives 1 as its first number; an
        // existing row is left as it is.
        context.Execute(QStringLiteral("INSERT OR IGNORE INTO Patient_Data.tbNumberCounter (CounterName, LastNumber) "
                                       "VALUES (?1, 0)"),
                        {counter});
        number = context
                     .Scalar(QStringLiteral("UPDATE Patient_Data.tbNumberCounter SET LastNumber = "
                                            "ifnull(LastNumber, 0) + 1 WHERE CounterName = ?1 RETURNING LastNumber"),
                             {counter})
                     .toLongLong();
        const QString text = QString::number(number);
        // With width 7, 9999999 still passes, while 10000000 has eight digits and throws from
        // inside the atomic block.
        if (text.size() > width)
            throw db::Error(QStringLiteral("The %1 counter has run out of %2-digit numbers.").arg(counter).arg(width));
    });
    // Number 42 with width 7 becomes "0000042".
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

void AddNumberingProcedure(const QString& name, const QString& counter, int width)
{
    Registry::AddProcedure(QStringLiteral("Patient_Data"), name,
                           [counter, width](ProcedureContext& context, const Arguments&) {
                               ProcedureResult result;
                               result.outputs.insert(0, NextPatientNumber(context, counter, width));
                               result.rowsAffected = 1;
                               return result;
                           });
}

} // namespace localserver::procedures
