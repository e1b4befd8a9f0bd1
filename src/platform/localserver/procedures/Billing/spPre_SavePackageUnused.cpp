/*
 * Registers a plain insert of one tbPackage_Unused row built from seven trimmed arguments.
 */
#include "platform/localserver/procedures/Billing/PackageCharges.h"

// Records a package item a stay did not use ('stay', 'revenue', 'item', 'description', 'amount', 'quantity',
// 'package').
namespace localserver::procedures {

void Register_Billing_spPre_SavePackageUnused()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spPre_SavePackageUnused"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            ProcedureResult result;
            // No earlier row is looked up or replaced, so saving a stay's list afresh needs
            // spPre_ClearPackageUnused first. An amount or quantity that is empty or only blanks
            // becomes "0" before MoneyAmount reads it.
            result.rowsAffected = context.Execute(
                QStringLiteral("INSERT INTO Billing.tbPackage_Unused (IDNum, RevenueID, ItemID, "
                               "Description, Amount, Qty, PackageID) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                {text(0), text(1), text(2), text(3),
                 MoneyAmount(text(4).isEmpty() ? QStringLiteral("0") : text(4)).ToString(),
                 MoneyAmount(text(5).isEmpty() ? QStringLiteral("0") : text(5)).ToString(), text(6)});
            return result;
        });
}

} // namespace localserver::procedures
