#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Saves one footer line of a stay's statement: 'stay', 'footer text', 'employee code', 'footer number'
// (1 to 15). The footer's row is replaced, so the footer comes back with the employee who saved it last.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_UpdateFooterNew()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateFooterNew"),
        [](ProcedureContext& context, const Arguments& args) {
            bool numeric = false;
            const int number = args.value(3).toString().trimmed().toInt(&numeric);
            if (!numeric || number < 1 || number > 15)
                throw db::Error(
                    QStringLiteral("Footer number '%1' is not one of 1 to 15.").arg(args.value(3).toString()));
            ProcedureResult result;
            context.Atomically([&] {
                result.rowsAffected = context.Execute(
                    QStringLiteral("INSERT OR REPLACE INTO Billing.tbBillSOAFooter (IDNum, FooterNo, Footer, UserID, "
                                   "TransDate) VALUES (?1, ?2, ?3, ?4, ?5)"),
                    {args.value(0).toString().trimmed(), number, args.value(1).toString(),
                     args.value(2).toString().trimmed(), StoredDateTime(context.Now())});
            });
            return result;
        });
}

} // namespace localserver::procedures
