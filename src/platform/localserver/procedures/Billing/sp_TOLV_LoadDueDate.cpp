#include "platform/localserver/Registry.h"

// The due date registered in a stay's receivable header: one row, DueDate NULL when the stay has no
// header or no due date.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_LoadDueDate()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadDueDate"),
                           [](ProcedureContext& context, const Arguments& args) {
                               const QString stay = args.value(0).toString().trimmed();
                               ProcedureResult result;
                               db::ResultSet rows = context.Query(
                                   QStringLiteral("SELECT DueDate FROM Billing.tbTolvMaster WHERE IDNum = ?1"), {stay});
                               if (rows.rows.isEmpty())
                                   rows.rows.append({QVariant()});
                               result.results.append(rows);
                               return result;
                           });
}

} // namespace localserver::procedures
