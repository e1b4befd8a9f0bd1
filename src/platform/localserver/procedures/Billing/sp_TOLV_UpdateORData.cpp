#include "platform/db/Error.h"
#include "platform/documents/CashierDocuments.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Corrects a lump-sum receipt: 1 OR number, 2 account, 3 collector, 4 OR date. The receipt's account (and
// the company it stands for, only when the account changes), collector and date change, and the official receipt
// takes the same date. An unknown OR number, a value that is not a date, and moving a receipt that is already
// allocated to another account are refused.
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
                // no receipt's money: which account paid the receipt
                const QVariant payer = context.Scalar(
                    QStringLiteral("SELECT ifnull(AccountNum, '') FROM Billing.tbCashLumpSum WHERE RefNum = ?1"),
                    {text(0)});
                if (!payer.isValid())
                    throw db::Error(QStringLiteral("OR Number %1 does not exist.").arg(text(0)));
                const bool moved = payer.toString().trimmed().compare(text(1), Qt::CaseInsensitive) != 0;
                // What a receipt paid stays on the share of the account that paid it: a receipt that paid stays
                // money an adjustment has not taken back keeps its account.
                if (moved &&
                    context
                        .Scalar(QStringLiteral(
                                    "SELECT 1 FROM (SELECT RefNum, RevenueID, Amount FROM Billing.tbBillDailyBill "
                                    "WHERE RefNum = ?1 UNION ALL SELECT RefNum, RevenueID, Amount FROM "
                                    "Billing.tbBillOPDailyOut WHERE RefNum = ?1) WHERE %1 GROUP BY RevenueID "
                                    "HAVING round(sum(Amount), 4) <> 0 LIMIT 1")
                                    .arg(documents::ReceiptPaidOutSql(QString())),
                                {text(0)})
                        .isValid())
                    throw db::Error(QStringLiteral("OR Number %1 is already allocated to the stays of account %2: it "
                                                   "cannot be moved to another account.")
                                        .arg(text(0), payer.toString().trimmed()));
                // The company identifier the cashiering module gave the receipt follows its account: it changes only
                // with the account.
                result.rowsAffected = context.Execute(
                    QStringLiteral("UPDATE Billing.tbCashLumpSum SET AccountNum = ?2, CompanyID = CASE WHEN ?5 = 1 "
                                   "THEN ?2 ELSE CompanyID END, CollectorID = ?3, TransDate = ?4 WHERE RefNum = ?1"),
                    {text(0), text(1), text(2), date, moved ? 1 : 0});
                context.Execute(QStringLiteral("UPDATE Billing.tbCashORMaster SET TransDate = ?2 WHERE RefNum = ?1"),
                                {text(0), date});
            });
            return result;
        });
}

} // namespace localserver::procedures
