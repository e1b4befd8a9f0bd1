#include "platform/localserver/Registry.h"

// The stays of an account that a receipt can be allocated to: HospNum, PatientName, HospBill, ProfFee,
// AccountNum, IDNum, AdmDate (mm/dd/yyyy) and InvoiceNum, in that order, from the account's shares of
// partitioned stays (tbTolvPartition). Values: 1 account, 2 last name (begins with), 3 hospital number,
// 4 stay number, 5 form type, 6 OR number, 7 invoice number; an empty criterion does not filter. For an
// adjustment ("A") only the stays holding lines of the OR number are listed.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_ListOfPatientsForAllocatedAccount()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_ListOfPatientsForAllocatedAccount"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            const bool adjustment = text(4).compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT s.HospNum AS HospNum, "
                    "       trim(ifnull(m.LastName,'') || ', ' || ifnull(m.FirstName,'') || ' ' || "
                    "            ifnull(m.MiddleName,'')) AS PatientName, "
                    "       CAST(ifnull(p.HospBill, 0) AS REAL) AS HospBill, CAST(ifnull(p.ProfFee, 0) AS REAL) AS "
                    "ProfFee, "
                    "       p.AccountNum AS AccountNum, p.IDNum AS IDNum, "
                    "       ifnull(strftime('%m/%d/%Y', s.AdmDate), '') AS AdmDate, ifnull(p.InvoiceNum, '') AS "
                    "InvoiceNum "
                    "FROM Billing.tbTolvPartition p "
                    "JOIN (SELECT IDNum, HospNum, AdmDate FROM Patient_Data.tbPatient "
                    "      UNION ALL SELECT IDNum, HospNum, AdmDate FROM Patient_Data.tbOutPatient) s ON s.IDNum = "
                    "p.IDNum "
                    "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = s.HospNum "
                    "WHERE p.AccountNum = ?1 "
                    "  AND (?2 = '' OR m.LastName LIKE ?2 || '%') AND (?3 = '' OR s.HospNum = ?3) "
                    "  AND (?4 = '' OR p.IDNum = ?4) AND (?7 = '' OR p.InvoiceNum = ?7) "
                    "  AND (?5 = 0 OR EXISTS (SELECT 1 FROM Billing.tbBillDailyBill b WHERE b.IDNum = p.IDNum AND "
                    "                         b.RefNum = ?6) "
                    "      OR EXISTS (SELECT 1 FROM Billing.tbBillOPDailyOut b WHERE b.IDNum = p.IDNum AND "
                    "                 b.RefNum = ?6)) "
                    "ORDER BY m.LastName, m.FirstName, p.IDNum"),
                {text(0), text(1), text(2), text(3), adjustment ? 1 : 0, text(5), text(6)}));
            return result;
        });
}

} // namespace localserver::procedures
