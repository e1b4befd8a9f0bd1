#include "platform/localserver/Registry.h"

// The bill totals of a stay, one row from the lines posted on it (in-patient and out-patient line
// tables alike): HospitalBill the charges, ProfFee the doctors' fees (code MD or line class P),
// Medicare the medicare deductions (code MC) and TotalPayment the other credits. Three names answer
// alike: the plain one, _QERN (stay numbers beginning with P) and _OutPatient (ending in B).
namespace localserver::procedures {

namespace {

ProcedureResult ConfinementBill(ProcedureContext& context, const Arguments& args)
{
    ProcedureResult result;
    result.results.append(context.Query(
        QStringLiteral(
            "WITH l AS (SELECT RevenueID, DrCr, Amount FROM Billing.tbBillDailyBill WHERE IDNum = ?1 "
            "           UNION ALL SELECT RevenueID, DrCr, Amount FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1) "
            "SELECT round(total(CASE WHEN ifnull(DrCr,'D') = 'D' AND ifnull(RevenueID,'') NOT IN ('MD','MC') "
            "                   THEN Amount END), 4) AS HospitalBill, "
            "       round(total(CASE WHEN RevenueID = 'MC' THEN Amount END), 4) AS Medicare, "
            "       round(total(CASE WHEN RevenueID = 'MD' OR DrCr = 'P' THEN Amount END), 4) AS ProfFee, "
            "       round(total(CASE WHEN DrCr = 'C' AND ifnull(RevenueID,'') <> 'MC' THEN Amount END), 4) AS "
            "TotalPayment "
            "FROM l"),
        {args.value(0).toString().trimmed()}));
    return result;
}

} // namespace

void Register_Billing_sp_TOLV_LoadConfinementBill()
{
    for (const char* name :
         {"sp_TOLV_LoadConfinementBill", "sp_TOLV_LoadConfinementBill_QERN", "sp_TOLV_LoadConfinementBill_OutPatient"})
        Registry::AddProcedure(QStringLiteral("Billing"), QString::fromLatin1(name), ConfinementBill);
}

} // namespace localserver::procedures
