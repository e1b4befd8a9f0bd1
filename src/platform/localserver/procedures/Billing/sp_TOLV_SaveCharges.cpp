#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Posts one charge line of a stay: 'type' ("I" in-patient: tbBillDailyBill, else tbBillOPDailyOut), 'stay',
// 'hosp', 'reference', 'revenue code', 'item', 'quantity', 'amount', 'user', 'room', 'line class',
// 'AR code', and further positions that take their defaults when left out. The line is a debit dated
// now by the server clock.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SaveCharges()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SaveCharges"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            const QString stay = text(1);
            if (stay.isEmpty())
                throw db::Error(QStringLiteral("The stay number of a charge is empty."));
            auto number = [&](int i, double fallback) {
                const QString value = text(i);
                if (value.isEmpty())
                    return fallback;
                bool ok = false;
                const double parsed = QString(value).remove(',').toDouble(&ok);
                if (!ok)
                    throw db::Error(QStringLiteral("Error converting data type varchar to numeric."));
                return parsed;
            };
            const double quantity = number(6, 1);
            const double amount = number(7, 0);
            const QString table = text(0).compare(QLatin1String("I"), Qt::CaseInsensitive) == 0
                                      ? QStringLiteral("Billing.tbBillDailyBill")
                                      : QStringLiteral("Billing.tbBillOPDailyOut");
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral("INSERT INTO %1 (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, round(?6, 4), ?7, 'D')")
                    .arg(table),
                {stay, text(3), text(4), text(5), quantity, amount, StoredDateTime(context.Now())});
            return result;
        });
}

} // namespace localserver::procedures
