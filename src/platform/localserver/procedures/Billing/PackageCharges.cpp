/*
 * Lists a package's items, builds the SQL for a stay's other charges and takes a posted package
 * deal back. The first two only read, while the reversal writes to the ledger table chosen by
 * patient type. ChargeKind 'PK' ties them together: the charge SQL leaves such lines out and the
 * reversal touches no others, so its negatives stay out of the charges too.
 */
#include "platform/localserver/procedures/Billing/PackageCharges.h"

#include "platform/localserver/procedures/Billing/DiscountItems.h"
#include "platform/localserver/procedures/Billing/LedgerLine.h"

namespace localserver::procedures {

void AddPackageItemsProcedure(const QString& name)
{
    Registry::AddProcedure(QStringLiteral("Billing"), name, [](ProcedureContext& context, const Arguments& args) {
        ProcedureResult result;
        result.results.append(context.Query(QStringLiteral("SELECT RevenueID AS RevID, ItemID AS Code, Description, "
                                                           "Amount, Qty, ifnull(GroupCode, '0') AS GroupCode FROM "
                                                           "Build_File.tbcoadmpackage_items WHERE PackageID = ?1 "
                                                           "ORDER BY rowid"),
                                            {args.value(0).toString().trimmed()}));
        return result;
    });
}

// The outer SELECT lets a caller's WHERE use the computed ItemID and GroupCode by name. NULL <>
// 'PK' is not true in SQL, so without the ifnull every line with no ChargeKind would vanish.
QString StayChargesSql(const QString& stay)
{
    // Charges only: the package's own lines and every credit stay out.
    return QStringLiteral(
               "SELECT * FROM (SELECT d.RevenueID, ifnull(d.ItemID, '') AS ItemID, ifnull(r.ItemName, d.RevenueID) "
               "AS Description, d.Amount, d.Quantity, d.RefNum, d.DrCr, d.TransDate, "
               "ifnull((SELECT i.GroupCode FROM Build_File.tbcoadmpackage_items i WHERE i.RevenueID = d.RevenueID "
               "AND i.ItemID = ifnull(d.ItemID, '') AND i.PackageID = (SELECT PackageID FROM Patient_Data.tbPatient2 "
               "WHERE IDNum = d.IDNum UNION ALL SELECT PackageID FROM Patient_Data.tbOutPatient WHERE IDNum = d.IDNum "
               "LIMIT 1)), '0') AS GroupCode FROM %1 d JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = d.RevenueID "
               "WHERE d.IDNum = ?1 AND r.DrCr = 'D' AND ifnull(d.ChargeKind, '') <> 'PK') c")
        .arg(StayLedgerTable(stay));
}

qint64 ReversePackageDeal(ProcedureContext& context, const Arguments& args, const QString& patientType)
{
    const QString stay = args.value(0).toString().trimmed();
    const QString user = args.value(1).toString().trimmed();
    const QString table = LedgerTable(patientType);
    qint64 rows = 0;
    context.Atomically([&] {
        // Must run before the UPDATE, since it picks the lines by their missing 'R'. A line of
        // quantity 1 and amount 5000 gets a twin of -1 and -5000 that already carries 'R', so a
        // second call inserts nothing and returns 0.
        rows = context.Execute(
            QStringLiteral(
                "INSERT INTO %1 (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, "
                "DrCr, AccountNum, ChargeKind, PackageCode, ARFlag, LGRP, TransDate) "
                "SELECT IDNum, HospNum, RefNum, RevenueID, ItemID, -Quantity, -Amount, ?2, RoomID, DrCr, "
                "AccountNum, ChargeKind, PackageCode, 'R', LGRP, ?3 FROM %1 "
                "WHERE IDNum = ?1 AND ChargeKind = 'PK' AND ifnull(ARFlag, '') <> 'R'")
                .arg(table),
            {stay, user, StoredDateTime(context.Now())});
        // Without this the originals would be negated again by the next call.
        context.Execute(QStringLiteral("UPDATE %1 SET ARFlag = 'R' WHERE IDNum = ?1 AND ChargeKind = 'PK'").arg(table),
                        {stay});
    });
    return rows;
}

} // namespace localserver::procedures
