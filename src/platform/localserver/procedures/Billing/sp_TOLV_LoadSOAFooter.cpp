/*
 * Registers a procedure that turns footers stored one per row into a single wide row. The query
 * gives them in number order, the columns are named in three blocks of fifteen, and each footer is
 * then written to its place in every block. The result set goes back with its columns even when it
 * holds no row.
 */
#include "platform/localserver/Registry.h"

// The footer row of a stay's statement: Footer1 to Footer15, UserName1 to UserName15 and UserID1 to
// UserID15 from the footers saved for it (tbBillSOAFooter), with the saving employee's name. A stay
// with no footer saved gives no row.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_LoadSOAFooter()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadSOAFooter"),
                           [](ProcedureContext& context, const Arguments& args) {
                               const QString stay = args.value(0).toString().trimmed();
                               // The LEFT JOIN keeps a footer whose UserID matches no employee;
                               // its name then comes out as an empty string.
                               const db::ResultSet saved = context.Query(
                                   QStringLiteral("SELECT f.FooterNo, f.Footer, f.UserID, "
                                                  "trim(ifnull(p.FirstName, '') || ' ' || ifnull(p.LastName, '')) "
                                                  "FROM Billing.tbBillSOAFooter f "
                                                  "LEFT JOIN Password.tbPasswordMaster p ON p.EmployeeID = f.UserID "
                                                  "WHERE f.IDNum = ?1 ORDER BY f.FooterNo"),
                                   {stay});
                               db::ResultSet row;
                               // The order of the prefixes fixes the offsets 0, 15 and 30 used
                               // below.
                               for (const char* prefix : {"Footer", "UserName", "UserID"})
                                   for (int n = 1; n <= 15; ++n)
                                       row.columns << QString::fromLatin1(prefix) + QString::number(n);
                               ProcedureResult result;
                               if (!saved.rows.isEmpty()) {
                                   QList<QVariant> values(45);
                                   for (const QList<QVariant>& footer : saved.rows) {
                                       const int n = footer.value(0).toInt();
                                       // Number 16 would otherwise land in UserName1, and 0 before
                                       // the list.
                                       if (n < 1 || n > 15)
                                           continue;
                                       // Footer 3 fills positions 2, 17 and 32; numbers without a
                                       // footer stay null.
                                       values[n - 1] = footer.value(1);
                                       values[15 + n - 1] = footer.value(3);
                                       values[30 + n - 1] = footer.value(2);
                                   }
                                   row.rows << values;
                               }
                               result.results << row;
                               return result;
                           });
}

} // namespace localserver::procedures
