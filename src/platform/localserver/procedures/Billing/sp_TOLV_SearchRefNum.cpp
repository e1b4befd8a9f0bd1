#include "platform/documents/CashierDocuments.h"
#include "platform/localserver/Registry.h"

// Whether a document exists under a reference number: one row per ledger line (in-patient and
// out-patient) or official receipt posted under it, with the stay it belongs to.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SearchRefNum()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SearchRefNum"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            // no receipt's money: whether the number is taken, by a cancelled receipt too
            result.results.append(context.Query(
                QStringLiteral("SELECT RefNum, IDNum FROM Billing.tbBillDailyBill WHERE RefNum = ?1 "
                               "UNION ALL SELECT RefNum, IDNum FROM Billing.tbBillOPDailyOut WHERE RefNum = ?1 "
                               "UNION ALL SELECT o.RefNum, ") +
                    documents::ReceiptStaySql(QStringLiteral("o.RefNum"), QStringLiteral("Billing")) +
                    QStringLiteral(" AS IDNum FROM Billing.tbCashORMaster o WHERE o.RefNum = ?1"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
