#include "platform/localserver/Registry.h"
#include "platform/receivable/LineMeaning.h"

// The bill totals of a stay, one row from the lines posted on it (in-patient and out-patient line
// tables alike), each line counted by what it means to what the stay owes: HospitalBill the charges,
// ProfFee the doctors' fees, Medicare the medicare deductions and TotalPayment the payments, credits
// and salary deductions. Three names answer
// alike: the plain one, _QERN (stay numbers beginning with P) and _OutPatient (ending in B).
namespace localserver::procedures {

namespace {

ProcedureResult ConfinementBill(ProcedureContext& context, const Arguments& args)
{
    ProcedureResult result;
    const QString kind = receivable::KindSql(QString());
    const QString owed = receivable::OwedSql(QString());
    // no receipt's money: TotalPayment is the window's "Total Less / Payment", everything that lowered the bill,
    // its discounts and tax withheld with what was paid, not a list of payments
    result.results.append(context.Query(
        QStringLiteral(
            "WITH l AS (SELECT RevenueID, DrCr, Amount FROM Billing.tbBillDailyBill WHERE IDNum = ?1 "
            "           UNION ALL SELECT RevenueID, DrCr, Amount FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1), "
            "m AS (SELECT %1 AS Kind, %2 AS Owed FROM l) "
            "SELECT round(total(CASE WHEN Kind = 'CHARGE' THEN Owed END), 4) AS HospitalBill, "
            "       round(0 - total(CASE WHEN Kind = 'MEDICARE' THEN Owed END), 4) AS Medicare, "
            "       round(total(CASE WHEN Kind = 'FEE' THEN Owed END), 4) AS ProfFee, "
            "       round(0 - total(CASE WHEN Kind IN ('PAYMENT', 'FEEPAYMENT', 'DEDUCTION', 'FEEDEDUCTION') THEN Owed "
            "END), 4) "
            "AS TotalPayment "
            "FROM m")
            .arg(kind, owed),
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
