#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/receivable/LineMeaning.h"

// Recomputes a stay's bill: the primary account's share of an unpartitioned stay follows what the lines posted
// charge (the hospital's charges and the doctors' fees, by the one reading of a line's meaning: a package deal's
// income line taken off, payments, medicare and deductions not), and the receivable header is stamped. The
// recompute also cuts off every line of the stay not cut off yet (its charge lines and its stock-card lines): a
// transmittal refuses a stay while one of them has no cut-off date, as an adjustment posted after the bill.
// sp_TOLV_RecomputeInPatient and sp_TOLV_RecomputeOutPatient differ only in the line table; both read the two.
namespace localserver::procedures {

namespace {

ProcedureResult Recompute(ProcedureContext& context, const Arguments& args)
{
    const QString stay = args.value(0).toString().trimmed();
    const QString charged =
        QStringLiteral("%1 IN ('%2', '%3')")
            .arg(receivable::KindSql(QString()), receivable::KindText({.kind = receivable::LineKind::Charge}),
                 receivable::KindText({.kind = receivable::LineKind::DoctorsFee}));
    ProcedureResult result;
    context.Atomically([&] {
        result.rowsAffected = context.Execute(
            QStringLiteral("UPDATE Billing.tbTolvPartition SET Amount = "
                           "(SELECT round(total(CASE WHEN %1 THEN %2 END), 4) FROM (SELECT RevenueID, DrCr, Amount "
                           "  FROM Billing.tbBillDailyBill WHERE IDNum = ?1 UNION ALL SELECT RevenueID, DrCr, Amount "
                           "  FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1)) "
                           "WHERE IDNum = ?1 AND IsPrimary = 1 AND "
                           "(SELECT COUNT(*) FROM Billing.tbTolvPartition WHERE IDNum = ?1) = 1")
                .arg(charged, receivable::OwedSql(QString())),
            {stay});
        const QString now = StoredDateTime(context.Now());
        context.Execute(QStringLiteral("UPDATE Billing.tbTolvMaster SET LastUpdateAR = ?2 WHERE IDNum = ?1"),
                        {stay, now});
        // A cut-off date saved empty is kept as the first of January 1900, and is no cut-off either.
        for (const char* lines : {"Billing.tbBillDailyBill", "Billing.tbBillOPDailyOut", "Inventory.tbinvstockcard"})
            context.Execute(QStringLiteral("UPDATE %1 SET CutOffDate = ?2 WHERE IDNum = ?1 AND "
                                           "(ifnull(CutOffDate, '') = '' OR CutOffDate < '1900-01-02')")
                                .arg(QString::fromLatin1(lines)),
                            {stay, now});
    });
    return result;
}

} // namespace

void Register_Billing_sp_TOLV_Recompute()
{
    for (const char* name : {"sp_TOLV_RecomputeInPatient", "sp_TOLV_RecomputeOutPatient"})
        Registry::AddProcedure(QStringLiteral("Billing"), QString::fromLatin1(name), Recompute);
}

} // namespace localserver::procedures
