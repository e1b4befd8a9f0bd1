#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Registers the receivable header of a stay entered by hand (Billing..tbTolvMaster), or brings an existing
// header up to date: 'hosp', 'stay', 'discharge', 'discharge', 'account', 'due date', five unused values,
// 'user', 'admission date', 'age', 'I' or 'O'.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_ManualPosting()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_ManualPosting"),
                           [](ProcedureContext& context, const Arguments& args) {
        const QString stay = args.value(1).toString().trimmed();
        if (stay.isEmpty())
            throw db::Error(QStringLiteral("The stay number of a manual posting is empty."));
        const QString discharge = ToStoredDateTime(args.value(2));
        ProcedureResult result;
        context.Atomically([&] {
            context.Execute(QStringLiteral("INSERT OR IGNORE INTO Billing.tbTolvMaster (IDNum) VALUES (?1)"), {stay});
            result.rowsAffected = context.Execute(
                QStringLiteral("UPDATE Billing.tbTolvMaster SET HospNum = ?2, AccountNum = ?3, PatientType = ?4, "
                               "ARDate = ?5, AccountStatus = ifnull(AccountStatus, 'A') WHERE IDNum = ?1"),
                {stay, args.value(0).toString().trimmed(), args.value(4).toString().trimmed(),
                 args.value(14).toString().trimmed().toUpper(), discharge.isEmpty() ? QVariant() : QVariant(discharge)});
        });
        return result;
    });
}

} // namespace localserver::procedures
