#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/LedgerLine.h"
#include "platform/receivable/LineAccount.h"

// Posts one salary-deduction line of a stay: the transaction date, then the twelve leading positions of
// the ledger-line format (see WriteLedgerLine). The line is dated on that date, so that the bill totals
// and the posted lines a cancellation picks from see it where the clerk put it. A line taken back (a negative amount:
// the window's cancellation) is booked to the account that holds the line it takes back
// (receivable::AccountNamedByLine): a stay given another account since leaves a deduction with the account it paid,
// and its cancellation there, not on the stay's account of now.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SaveSalaryDeduction()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SaveSalaryDeduction"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString name = QStringLiteral("sp_TOLV_SaveSalaryDeduction");
            if (args.size() != 13)
                throw db::Error(QStringLiteral("Procedure or function %1 expects 13 parameters.").arg(name));
            const QString date = StoredDateArgument(args.value(0));
            if (date.isEmpty())
                throw db::Error(QStringLiteral("Conversion failed when converting date and/or time from character "
                                               "string."));
            ProcedureResult result;
            context.Atomically([&] {
                Arguments line = args.mid(1);
                if (MoneyAmountOrZero(line.value(7)) < lang::Currency()) {
                    const QString account = receivable::AccountNamedByLine(
                        [&](const QString& sql) { return db::Recordset(context.Query(sql)); },
                        LedgerTable(line.value(0).toString()), QStringLiteral("Billing.tbTolvLedger"),
                        line.value(1).toString(), line.value(4).toString(), line.value(3).toString(),
                        line.value(5).toString());
                    line << QString() << account; // no request document; the account
                }
                result.rowsAffected = WriteLedgerLine(context, line, name, 12);
                context.Execute(QStringLiteral("UPDATE %1 SET TransDate = ?1 WHERE rowid = last_insert_rowid()")
                                    .arg(LedgerTable(args.value(1).toString())),
                                {date});
            });
            return result;
        });
}

} // namespace localserver::procedures
