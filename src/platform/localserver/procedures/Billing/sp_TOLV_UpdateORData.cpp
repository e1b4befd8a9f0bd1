#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Corrects a lump-sum receipt: 1 OR number, 2 account, 3 collector, 4 OR date. The receipt's account (and
// the company it stands for), collector and date change, and the official receipt takes the same date.
// An unknown OR number or a value that is not a date is refused.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_UpdateORData()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateORData"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            const QString date = ToStoredDateTime(text(3));
            if (date.isEmpty())
                throw db::Error(QStringLiteral("Conversion failed when converting date and/or time from character "
                                               "string: '%1'.")
                                    .arg(text(3)));
            ProcedureResult result;
            context.Atomically([&] {
                result.rowsAffected =
                    context.Execute(QStringLiteral("UPDATE Billing.tbCashLumpSum SET AccountNum = ?2, CompanyID = ?2, "
                                                   "CollectorID = ?3, TransDate = ?4 WHERE RefNum = ?1"),
                                    {text(0), text(1), text(2), date});
                if (result.rowsAffected == 0)
                    throw db::Error(QStringLiteral("OR Number %1 does not exist.").arg(text(0)));
                context.Execute(QStringLiteral("UPDATE Billing.tbCashORMaster SET TransDate = ?2 WHERE RefNum = ?1"),
                                {text(0), date});
            });
            return result;
        });
}

} // namespace localserver::procedures
