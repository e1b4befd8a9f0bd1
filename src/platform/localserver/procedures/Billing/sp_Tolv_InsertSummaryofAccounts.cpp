#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/CloseWork.h"

// The summary of accounts' remark of a report date: the date text read as the server reads dates, and
// the remark stored as that day's only one, replacing what was stored for the day before.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_InsertSummaryofAccounts()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_InsertSummaryofAccounts"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString day = closework::DayStart(args.value(0));
            ProcedureResult result;
            context.Atomically([&] {
                context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvSummaryOfAccounts_Remarks "
                                               "WHERE substr(ReportDate, 1, 10) = substr(?1, 1, 10)"),
                                {day});
                result.rowsAffected = context.Execute(
                    QStringLiteral("INSERT INTO Billing.tbTolvSummaryOfAccounts_Remarks "
                                   "(ReportDate, Remarks, TransDate) VALUES (?1, ?2, ?3)"),
                    {day, args.value(1).toString(), context.Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))});
            });
            return result;
        });
}

} // namespace localserver::procedures
