#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/ReceivableLines.h"

// Charges a pharmacy or supply-room charge slip to another account: 'reference number', 'account'. The slip's stock
// card lines take the account, and so do its lines on the stay's bill with their receivable lines
// (CarrySlipToAccount), so that the new account owes the slip and the old one no longer does. A blank value, a
// number no stock card line carries, a slip on an invoice and a slip none of whose bill lines moves (none posted yet,
// or all charged to that account already) are refused with nothing changed, so that nothing is reported saved in
// vain.
namespace localserver::procedures {

void Register_Billing_TOLV_UpdateChargeslipAccount()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_UpdateChargeslipAccount"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString refNum = args.value(0).toString().trimmed();
            const QString account = args.value(1).toString().trimmed();
            if (refNum.isEmpty() || account.isEmpty())
                throw db::Error(QStringLiteral("A charge slip needs its reference number and the new account."));
            ProcedureResult result;
            context.Atomically([&] {
                const db::ResultSet stays = context.Query(
                    QStringLiteral("SELECT DISTINCT IDNum FROM Inventory.tbinvstockcard WHERE RefNum = ?1"), {refNum});
                if (stays.rows.isEmpty())
                    throw db::Error(QStringLiteral("Charge slip %1 is not on file.").arg(refNum));
                qint64 moved = 0;
                for (const QList<QVariant>& stay : stays.rows)
                    moved += CarrySlipToAccount(context, stay.value(0).toString(), refNum, account).lines;
                if (moved == 0)
                    throw db::Error(QStringLiteral("Charge slip %1 has no line on the patient's bill that is not "
                                                   "charged to %2 already. Nothing was changed.")
                                        .arg(refNum, account));
                context.Execute(QStringLiteral("UPDATE Inventory.tbinvstockcard SET AccountNum = ?2 WHERE RefNum = ?1"),
                                {refNum, account});
                result.rowsAffected = moved;
            });
            return result;
        });
}

} // namespace localserver::procedures
