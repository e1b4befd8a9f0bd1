#include "platform/localserver/procedures/Billing/PackageCharges.h"

// Records one package line of a stay ('stay', 'revenue', 'item', 'description', 'amount', 'quantity', 'package',
// 'reference', '', 'date and time'); a summary line leaves the codes empty.
namespace localserver::procedures {

void Register_Billing_spPre_SavePackage()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spPre_SavePackage"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            auto money = [&](int i) {
                return MoneyAmount(text(i).isEmpty() ? QStringLiteral("0") : text(i)).ToString();
            };
            const QString when = StoredDateArgument(text(9));
            ProcedureResult result;
            result.rowsAffected =
                context.Execute(QStringLiteral("INSERT INTO Billing.tbPackage_Transaction (IDNum, RevenueID, ItemID, "
                                               "Description, Amount, Qty, PackageID, RefNum, TransDate) "
                                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
                                {text(0), text(1), text(2), text(3), money(4), money(5), text(6), text(7),
                                 when.isEmpty() ? QVariant() : QVariant(when)});
            return result;
        });
}

} // namespace localserver::procedures
