#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/PartitionFees.h"
#include "platform/receivable/LineMeaning.h"

// The doctors' fees of a stay that one of its accounts still has to pay: per doctor (Itemid), the doctor's
// name as "DR. LAST, FIRST" (Reference) and the account's share of the doctor's fee lines less what that account
// paid, withheld, discounted or deducted on them (the doctor's other lines of the doctors' side), when above zero;
// each line read by the one definition of a line's meaning. The share
// is the partition's: for another account what the partition gave it of the doctor's fee; for the primary
// account the fee less what the partition gave to other accounts. Lines that name no account count against
// the primary account, so a receipt of one company never pays a fee the partition gave to another. With no
// account ('') the stay's whole fee less everything paid on it, whichever account paid.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_LoadProfFees()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadProfFees"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString stay = args.value(0).toString().trimmed();
            const QString account = args.value(1).toString().trimmed();
            const bool primary =
                !account.isEmpty() && account.compare(PrimaryAccountOf(context, stay), Qt::CaseInsensitive) == 0;
            const QString fee =
                QStringLiteral("'%1'").arg(receivable::KindText({.kind = receivable::LineKind::DoctorsFee}));
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "WITH b AS (SELECT rowid, RevenueID, DrCr, ItemID, Amount, AccountNum FROM Billing.tbBillDailyBill "
                    "           WHERE IDNum = ?1 UNION ALL SELECT rowid, RevenueID, DrCr, ItemID, Amount, AccountNum "
                    "           FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1), "
                    "l AS (SELECT rowid, ItemID, %1 AS Owed, %2 AS Kind, %3 AS Doctors, "
                    "      upper(trim(ifnull(AccountNum, ''))) AS Account FROM b), "
                    "fees AS (SELECT ItemID, total(Owed) AS Amount, min(rowid) AS First FROM l "
                    "         WHERE Kind = %4 AND ifnull(ItemID, '') <> '' GROUP BY ItemID), "
                    "given AS (SELECT ItemID, total(CASE WHEN upper(trim(AccountNum)) = upper(?2) THEN Amount END) "
                    "                 AS Mine, total(CASE WHEN upper(trim(AccountNum)) <> upper(?2) THEN Amount END) "
                    "                 AS Others "
                    "          FROM Billing.tbTolvPartitionPF WHERE IDNum = ?1 GROUP BY ItemID), "
                    "paid AS (SELECT ItemID, total(Owed) AS Amount FROM l "
                    "         WHERE Doctors = 1 AND Kind <> %4 AND (?4 OR Account = upper(?2) OR (?3 AND Account = "
                    "'')) "
                    "         GROUP BY ItemID), "
                    "f AS (SELECT fees.ItemID, fees.First, "
                    "             CASE WHEN ?4 THEN fees.Amount WHEN ?3 THEN fees.Amount - ifnull(given.Others, 0) "
                    "             ELSE ifnull(given.Mine, 0) "
                    "END "
                    "             + ifnull(paid.Amount, 0) AS Amount "
                    "      FROM fees LEFT JOIN given ON given.ItemID = fees.ItemID "
                    "      LEFT JOIN paid ON paid.ItemID = fees.ItemID) "
                    "SELECT f.ItemID AS Itemid, "
                    "       'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') AS Reference, "
                    "       CAST(round(f.Amount, 4) AS REAL) AS Amount "
                    "FROM f LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = f.ItemID "
                    "WHERE round(f.Amount, 4) > 0 ORDER BY f.First")
                    .arg(receivable::OwedSql(QString()), receivable::KindSql(QString()),
                         receivable::DoctorsSideSql(QString()), fee),
                {stay, account, primary ? 1 : 0, account.isEmpty() ? 1 : 0}));
            return result;
        });
}

} // namespace localserver::procedures
