#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Corrects what a lump-sum payment collected: 1 reference (OR) number, 2 the amount collected. The receipt's line
// of the collection lists (tbCashORMaster) takes the amount, and what is left to allocate (tbCashLumpSum) becomes the
// amount less what the allocations have drawn, together. The payment is read as its search reads it
// (sp_TOLV_SearchlumpSum). Refused: an unknown or cancelled receipt, an amount that is not a number, one below what
// is allocated (the allocations would spend money the receipt never collected), and a receipt the lists print on
// more than one line (which of them the correction is of cannot be told).
namespace localserver::procedures {

void Register_Billing_sp_TOLV_UpdateLumpsum()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateLumpsum"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString reference = args.value(0).toString().trimmed();
            const lang::Currency amount = MoneyAmount(args.value(1).toString());
            const ProcedureFn search =
                Registry::FindProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SearchlumpSum"));
            if (!search)
                throw db::Error(QStringLiteral("Could not find stored procedure 'sp_TOLV_SearchlumpSum'."));
            ProcedureResult result;
            context.Atomically([&] {
                const ProcedureResult found = search(context, {reference});
                if (found.results.isEmpty() || found.results.first().rows.isEmpty())
                    throw db::Error(QStringLiteral("Document %1 does not exist.").arg(reference));
                const db::ResultSet& payment = found.results.first();
                const QList<QVariant>& row = payment.rows.first();
                auto money = [&](const char* column) {
                    return lang::CurrencyOrZero(
                        QString::number(row.value(payment.columns.indexOf(QLatin1String(column))).toDouble(), 'f', 4));
                };
                const lang::Currency collected = money("Amount");
                const lang::Currency allocated = money("Allocated");
                const int lines = row.value(payment.columns.indexOf(QLatin1String("Lines"))).toInt();
                if (lines > 1)
                    throw db::Error(QStringLiteral("Payment %1 is printed on %2 lines of the collection lists: its "
                                                   "amount cannot be corrected as one.")
                                        .arg(reference)
                                        .arg(lines));
                if (amount < allocated)
                    throw db::Error(QStringLiteral("Payment %1 cannot collect %2: %3 of it is already allocated.")
                                        .arg(reference, lang::GroupedAmount(amount), lang::GroupedAmount(allocated)));
                result.rowsAffected =
                    context.Execute(QStringLiteral("UPDATE Billing.tbCashLumpSum SET Amount = ?2 WHERE RefNum = ?1"),
                                    {reference, (amount - allocated).ToString()});
                if (lines == 1 && collected != amount)
                    context.Execute(QStringLiteral("UPDATE Billing.tbCashORMaster SET Amount = ?2 WHERE RefNum = ?1"),
                                    {reference, amount.ToString()});
            });
            return result;
        });
}

} // namespace localserver::procedures
