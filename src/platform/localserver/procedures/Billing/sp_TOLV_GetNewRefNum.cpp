#include "platform/localserver/Registry.h"

// Advances the ledger reference-number counter Billing..tbTOLVLastRefNum (its first row; 1 when the
// table is empty), atomically, so that two workstations never read the same number.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_GetNewRefNum()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_GetNewRefNum"),
        [](ProcedureContext& context, const Arguments&) {
            ProcedureResult result;
            context.Atomically([&] {
                const QVariant first =
                    context.Scalar(QStringLiteral("SELECT min(rowid) FROM Billing.tbTOLVLastRefNum"));
                result.rowsAffected =
                    first.isNull()
                        ? context.Execute(QStringLiteral("INSERT INTO Billing.tbTOLVLastRefNum (RefNum) VALUES (1)"))
                        : context.Execute(QStringLiteral("UPDATE Billing.tbTOLVLastRefNum SET RefNum = "
                                                         "ifnull(RefNum, 0) + 1 WHERE rowid = ?1"),
                                          {first});
            });
            return result;
        });
}

} // namespace localserver::procedures
