#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"

// The credit-investigation remark of an admission and the officer who approved it: 'stay', 'remark',
// 'approver code'. The admission's next opening shows the remark; the approver is kept in tbTolvRemarkApproval.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_UpdateRemarks()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateRemarks"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString stay = args.value(0).toString().trimmed();
            if (stay.isEmpty())
                throw db::Error(QStringLiteral("The stay number of a remark is empty."));
            ProcedureResult result;
            context.Atomically([&] {
                context.Execute(QStringLiteral("INSERT OR IGNORE INTO Patient_Data.tbPatient2 (IDNum) VALUES (?1)"),
                                {stay});
                result.rowsAffected =
                    context.Execute(QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Remarks = ?2 WHERE IDNum = ?1"),
                                    {stay, args.value(1).toString()});
                // The approver is the program's own record beside the admitting module's row.
                context.Execute(
                    QStringLiteral("INSERT OR REPLACE INTO Billing.tbTolvRemarkApproval (IDNum, ApprovedBy) "
                                   "VALUES (?1, ?2)"),
                    {stay, args.value(2).toString().trimmed()});
            });
            return result;
        });
}

} // namespace localserver::procedures
