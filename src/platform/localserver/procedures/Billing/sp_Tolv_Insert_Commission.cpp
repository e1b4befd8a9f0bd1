#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Records a commission run ('number', 'from', 'to', 'saved on', 'saved at', 'revenue code'): RunDate holds the
// day and time of saving, RunTime the time as the workstation wrote it.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_Insert_Commission()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Insert_Commission"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString from = StoredDateArgument(args.value(1));
            const QString to = StoredDateArgument(args.value(2));
            QString run =
                ToStoredDateTime(args.value(3).toString() + QLatin1Char(' ') + args.value(4).toString().trimmed());
            if (run.isEmpty())
                run = StoredDateArgument(args.value(3));
            if (from.isEmpty() || to.isEmpty() || run.isEmpty())
                throw db::Error(
                    QStringLiteral("Conversion failed when converting date and/or time from character string."));
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral(
                    "INSERT INTO Billing.tbTolvCommission (CommissionNum, StartDate, EndingDate, RunDate, RunTime, "
                    "RevenueID) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                {args.value(0).toString(), from, to, run, args.value(4).toString(), args.value(5).toString()});
            return result;
        });
}

} // namespace localserver::procedures
