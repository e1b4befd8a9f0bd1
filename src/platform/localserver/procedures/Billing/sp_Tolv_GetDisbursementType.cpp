#include "platform/localserver/Registry.h"

// How a doctor's payment of a stay was disbursed ('stay', 'doctor', 'reference'): DisbursementType
// ("AR" for a line posted as an AR disbursement, else "") and ARTransDate, the line's disbursement date.
// No row when the stay has no such line.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_GetDisbursementType()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_GetDisbursementType"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT ifnull(ARFlag, '') AS DisbursementType, ARTransDate FROM ("
                               " SELECT ARFlag, ARTransDate, TransDate FROM Billing.tbBillDailyBill "
                               "  WHERE IDNum = ?1 AND ItemID = ?2 AND RefNum = ?3 "
                               " UNION ALL SELECT ARFlag, ARTransDate, TransDate FROM Billing.tbBillOPDailyOut "
                               "  WHERE IDNum = ?1 AND ItemID = ?2 AND RefNum = ?3) "
                               "ORDER BY ifnull(ARFlag, '') DESC, TransDate"),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed(),
                 args.value(2).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
