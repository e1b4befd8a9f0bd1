#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Recomputes a stay's bill: the primary account's share of an unpartitioned stay follows the lines
// posted, and the receivable header is stamped. sp_TOLV_RecomputeInPatient and
// sp_TOLV_RecomputeOutPatient differ only in the line table; both read the two.
namespace localserver::procedures {

namespace {

ProcedureResult Recompute(ProcedureContext& context, const Arguments& args)
{
    const QString stay = args.value(0).toString().trimmed();
    ProcedureResult result;
    context.Atomically([&] {
        result.rowsAffected = context.Execute(
            QStringLiteral("UPDATE Billing.tbTolvPartition SET Amount = "
                           "(SELECT round(total(Amount), 4) FROM (SELECT Amount FROM Billing.tbBillDailyBill "
                           "  WHERE IDNum = ?1 AND ifnull(DrCr,'D') <> 'C' UNION ALL SELECT Amount FROM "
                           "  Billing.tbBillOPDailyOut WHERE IDNum = ?1 AND ifnull(DrCr,'D') <> 'C')) "
                           "WHERE IDNum = ?1 AND IsPrimary = 1 AND "
                           "(SELECT COUNT(*) FROM Billing.tbTolvPartition WHERE IDNum = ?1) = 1"),
            {stay});
        context.Execute(QStringLiteral("UPDATE Billing.tbTolvMaster SET LastUpdateAR = ?2 WHERE IDNum = ?1"),
                        {stay, StoredDateTime(context.Now())});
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
