#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Gives a stay its barangay zone: 'stay', 'zone', 'discharge date' (empty for none), 'hospital bill',
// 'medical fee'. A second zoning of the same stay replaces the first.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SaveZoning()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SaveZoning"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            // A box left blank is no amount: 0.
            auto amount = [&](int i) { return MoneyAmountOrZero(args.value(i)).ToString(); };
            if (text(0).isEmpty())
                throw db::Error(QStringLiteral("The stay number of a zoning is empty."));
            const QString discharge = StoredDateArgument(args.value(2));
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral(
                    "INSERT OR REPLACE INTO Billing.tbTolvZoning (IDNum, Zone, DcrDate, HospitalBill, MedicalFee) "
                    "VALUES (?1, ?2, ?3, round(?4, 4), round(?5, 4))"),
                {text(0), text(1), discharge.isEmpty() ? QVariant() : QVariant(discharge), amount(3), amount(4)});
            return result;
        });
}

} // namespace localserver::procedures
