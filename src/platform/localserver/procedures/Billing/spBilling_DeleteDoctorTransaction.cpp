#include "platform/localserver/procedures/Billing/LedgerLine.h"

// Deletes a doctor's fee entries of a stay ('stay', 'doctor', 'patient type'): the professional-fee
// lines ('P', the VAT line among them) and MD lines whose item is the doctor.
namespace localserver::procedures {

void Register_Billing_spBilling_DeleteDoctorTransaction()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spBilling_DeleteDoctorTransaction"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral("DELETE FROM %1 WHERE IDNum = ?1 AND ItemID = ?2 AND (DrCr = 'P' OR RevenueID = 'MD')")
                    .arg(LedgerTable(args.value(2).toString())),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()});
            return result;
        });
}

} // namespace localserver::procedures
