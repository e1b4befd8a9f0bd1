#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"

// Changes the account that pays a stay: 'stay', 'account', 'user'. The account is a company's code, or
// the patient's hospital number for the personal account. The admission or visit and its receivable
// header (when it has one) take the new account; a stay number that names no stay is refused.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_UpdateAccountNum()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateAccountNum"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString stay = args.value(0).toString().trimmed();
            const QString account = args.value(1).toString().trimmed();
            ProcedureResult result;
            context.Atomically([&] {
                qint64 changed = context.Execute(
                    QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNum = ?2 WHERE IDNum = ?1"),
                    {stay, account});
                changed += context.Execute(
                    QStringLiteral("UPDATE Patient_Data.tbOutPatient SET AccountNum = ?2 WHERE IDNum = ?1"),
                    {stay, account});
                if (changed == 0)
                    throw db::Error(QStringLiteral("There is no admission or visit %1.").arg(stay));
                context.Execute(QStringLiteral("UPDATE Billing.tbTolvMaster SET AccountNum = ?2 WHERE IDNum = ?1"),
                                {stay, account});
                result.rowsAffected = changed;
            });
            return result;
        });
}

} // namespace localserver::procedures
