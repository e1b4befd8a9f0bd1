#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Records one print of a stay's statement: 'stay', 'hospital charges', 'doctor charges' (as the ledger
// showed them), 'employee code'. Each call adds a row numbered after the stay's last print.
namespace localserver::procedures {

void Register_Billing_Billing_SetBillingPrintSequence()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("Billing_SetBillingPrintSequence"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString stay = args.value(0).toString().trimmed();
            ProcedureResult result;
            context.Atomically([&] {
                const qlonglong next = context
                                           .Scalar(QStringLiteral("SELECT ifnull(max(PrintSequence), 0) + 1 FROM "
                                                                  "Billing.tbBillPrintSequence WHERE IDNum = ?1"),
                                                   {stay})
                                           .toLongLong();
                result.rowsAffected = context.Execute(
                    QStringLiteral("INSERT INTO Billing.tbBillPrintSequence (IDNum, PrintSequence, HospitalCharges, "
                                   "DoctorCharges, UserID, PrintDate) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                    {stay, next, args.value(1).toString(), args.value(2).toString(), args.value(3).toString().trimmed(),
                     StoredDateTime(context.Now())});
            });
            return result;
        });
}

} // namespace localserver::procedures
