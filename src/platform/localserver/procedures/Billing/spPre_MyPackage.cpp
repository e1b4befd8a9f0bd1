#include "platform/localserver/procedures/Billing/PackageCharges.h"

// The actual package of a stay ('stay', 'package'): the charges saved as its package lines; before a first save, the
// stay's charges of the package's items. Nine fields: revenue code, item, description, amount, quantity, reference,
// line class, date and time, group code.
namespace localserver::procedures {

void Register_Billing_spPre_MyPackage()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spPre_MyPackage"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString stay = args.value(0).toString().trimmed();
            const QString package = args.value(1).toString().trimmed();
            ProcedureResult result;
            const bool saved =
                !context
                     .Scalar(QStringLiteral("SELECT 1 FROM Billing.tbPackage_Transaction WHERE IDNum = ?1 "
                                            "AND ifnull(RevenueID, '') <> ''"),
                             {stay})
                     .isNull();
            if (saved)
                result.results.append(context.Query(
                    QStringLiteral(
                        "SELECT t.RevenueID, t.ItemID, t.Description, t.Amount, t.Qty, t.RefNum, 'D' AS DrCr, "
                        "t.TransDate, ifnull((SELECT i.GroupCode FROM Build_File.tbcoadmpackage_items i WHERE "
                        "i.PackageID = t.PackageID AND i.RevenueID = t.RevenueID AND i.ItemID = t.ItemID), "
                        "'0') AS GroupCode FROM Billing.tbPackage_Transaction t WHERE t.IDNum = ?1 AND "
                        "ifnull(t.RevenueID, '') <> '' ORDER BY t.rowid"),
                    {stay}));
            else
                result.results.append(
                    context.Query(StayChargesSql(stay) +
                                      QStringLiteral(" WHERE EXISTS (SELECT 1 FROM Build_File.tbcoadmpackage_items i "
                                                     "WHERE i.PackageID = ?2 AND i.RevenueID = c.RevenueID AND "
                                                     "(i.ItemID = c.ItemID OR ifnull(i.GroupCode, '0') NOT IN "
                                                     "('', '0') AND i.GroupCode = c.GroupCode)) ORDER BY c.TransDate"),
                                  {stay, package}));
            return result;
        });
}

} // namespace localserver::procedures
