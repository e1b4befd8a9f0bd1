#include "platform/db/Error.h"
#include "platform/documents/CashierDocuments.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/receivable/PartitionShares.h"

#include <QSet>

// Posts one allocation line of an official receipt (20 values, or 21 with an invoice number):
//  1 patient type "I"/"O", 2 stay (empty on a paired "AI" line), 3 hospital number, 4 revenue code, 5 amount,
//  6 user, 7 line class, 8 item, 9 bill, 10 remark, 11 AR code, 12 company or doctor, 13 OR number,
//  14 running balance, 15 account, 16 disbursement flag, 17 tax amount, 18 tax percent, 19 VAT divisor,
//  20 posting date, 21 invoice.
// A stay's line goes under the OR number into the stay's ledger table (tbBillDailyBill for an in-patient,
// tbBillOPDailyOut otherwise) and the receivable ledger, with the doctor (or else the item) as ItemID;
// a withholding-tax or discount line of the hospital bill is also recorded against the account in
// tbBillOPDailyOut, where the receipt's earlier deductions are looked up; every line keeps the paying account; a paired
// "AI" line is the account's side of the line, also in tbBillOPDailyOut. The lines that are money the receipt paid out
// (documents::ReceiptPaidOut: the cash lines CP and FP) draw on the receipt's lump sum, never beyond what it has left
// and only for the account that paid the receipt, and every stay line lowers the hospital-bill or professional-fee
// balance of the stay's share of that account. A cancelled receipt holds no money: no line allocates from it, while a
// line that takes back what was allocated from it before it was cancelled (a negative amount) is posted. A value the
// line cannot carry is refused with an error, and nothing of the line is written.
namespace localserver::procedures {

namespace {

const QSet<QString>& RevenueCodes()
{
    static const QSet<QString> codes{QStringLiteral("CP"), QStringLiteral("CD"), QStringLiteral("WT"),
                                     QStringLiteral("AI"), QStringLiteral("FP"), QStringLiteral("66"),
                                     QStringLiteral("FD")};
    return codes;
}

double Number(const QString& text, const char* what)
{
    const auto value = lang::Currency::Parse(text);
    if (!value)
        throw db::Error(
            QStringLiteral("Error converting data type varchar to %1: '%2'.").arg(QString::fromLatin1(what), text));
    return value->ToDouble();
}

} // namespace

void Register_Billing_sp_TOLV_SaveAllocatedCharges()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SaveAllocatedCharges"),
        [](ProcedureContext& context, const Arguments& args) {
            if (args.size() != 20 && args.size() != 21)
                throw db::Error(QStringLiteral("Procedure sp_TOLV_SaveAllocatedCharges expects 20 or 21 values, "
                                               "%1 given.")
                                    .arg(args.size()));
            auto text = [&](int position) { return args.value(position - 1).toString().trimmed(); };
            const QString type = text(1).toUpper();
            if (type != QLatin1String("I") && type != QLatin1String("O"))
                throw db::Error(
                    QStringLiteral("The patient type of an allocation line must be I or O, not '%1'.").arg(text(1)));
            const QString code = text(4).toUpper();
            if (!RevenueCodes().contains(code))
                throw db::Error(QStringLiteral("'%1' is not a revenue code of an allocation line.").arg(text(4)));
            const lang::Currency drawn = MoneyAmount(text(5));
            const QString amount = drawn.ToString();
            const QString stay = text(2);
            const bool paired = code == QLatin1String("AI");
            if (!paired && stay.isEmpty())
                throw db::Error(QStringLiteral("The stay number of a %1 allocation line is empty.").arg(code));
            const QString orNumber = text(13);
            if (orNumber.isEmpty())
                throw db::Error(QStringLiteral("The OR number of an allocation line is empty."));
            for (int position : {17, 18, 19})
                Number(text(position), "numeric");
            QString moment = StoredDateTime(context.Now());
            if (!text(20).isEmpty()) {
                moment = ToStoredDateTime(text(20));
                if (moment.isEmpty())
                    throw db::Error(QStringLiteral("Conversion failed when converting date and/or time from "
                                                   "character string: '%1'.")
                                        .arg(text(20)));
            }
            const QString account = text(15);
            const QString item = !text(12).isEmpty() ? text(12) : text(8);
            const QString user = text(6);
            const QString invoice = text(21);

            ProcedureResult result;
            if (drawn > lang::Currency() &&
                context
                    .Scalar(QStringLiteral("SELECT 1 WHERE NOT %1")
                                .arg(documents::ReceiptHoldsMoneySql(QStringLiteral("?1"),
                                                                     QStringLiteral("Billing.tbCashLumpSum"))),
                            {orNumber})
                    .isValid())
                throw db::Error(
                    QStringLiteral("The receipt %1 was cancelled: it holds no money to allocate.").arg(orNumber));
            context.Atomically([&] {
                auto opLine = [&](const QString& idNum) {
                    context.Execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RefNum, RevenueID, "
                                                   "ItemID, Quantity, Amount, TransDate, DrCr, UserID, InvoiceNum, "
                                                   "AccountNum) "
                                                   "VALUES (?1, ?2, ?3, ?4, 1, round(?5, 4), ?6, 'C', ?7, ?8, ?9)"),
                                    {idNum, orNumber, code, item, amount, moment, user,
                                     invoice.isEmpty() ? QVariant() : QVariant(invoice), account});
                };
                if (paired) {
                    opLine(account);
                    return;
                }
                if (type == QLatin1String("I")) {
                    context.Execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RefNum, RevenueID, "
                                                   "ItemID, Quantity, Amount, TransDate, DrCr, UserID, AccountNum) "
                                                   "VALUES (?1, ?2, ?3, ?4, 1, round(?5, 4), ?6, 'C', ?7, ?8)"),
                                    {stay, orNumber, code, item, amount, moment, user, account});
                    // The in-patient line has no invoice of its own; its receivable line carries the receipt's.
                    if (!invoice.isEmpty())
                        context.Execute(QStringLiteral("UPDATE Billing.tbTolvLedger SET InvoiceNum = ?1 "
                                                       "WHERE LineTable = 'I' AND LineID = last_insert_rowid()"),
                                        {invoice});
                } else {
                    opLine(stay);
                }
                if (code == QLatin1String("WT") || code == QLatin1String("CD"))
                    opLine(account);
                if (!paired && documents::ReceiptPaidOut(code)) {
                    // A receipt is spent once: a line never draws more than its lump sum has left, whatever
                    // another workstation drew since the allocating window read it.
                    const QVariant left = context.Scalar(
                        QStringLiteral("SELECT printf('%.4f', ifnull(Amount, 0)) FROM Billing.tbCashLumpSum "
                                       "WHERE RefNum = ?1 AND %1")
                            .arg(documents::ReceiptHoldsMoneySql(QStringLiteral("?1"),
                                                                 QStringLiteral("Billing.tbCashLumpSum"))),
                        {orNumber});
                    const lang::Currency remainder = lang::CurrencyOrZero(left.toString());
                    // A receipt pays for the account that paid it: one moved to another account since the
                    // allocating window read it is no longer this account's money.
                    // no receipt's money: which account paid the receipt
                    const QVariant payer = context.Scalar(
                        QStringLiteral("SELECT ifnull(AccountNum, '') FROM Billing.tbCashLumpSum WHERE RefNum = ?1"),
                        {orNumber});
                    if (!left.isNull() && drawn > lang::Currency() && !payer.toString().trimmed().isEmpty() &&
                        payer.toString().trimmed().compare(account, Qt::CaseInsensitive) != 0)
                        throw db::Error(QStringLiteral("The receipt %1 was paid by account %2: it pays nothing of "
                                                       "account %3.")
                                            .arg(orNumber, payer.toString().trimmed(), account));
                    if (!left.isNull() && drawn > lang::Currency() && drawn > remainder)
                        throw db::Error(QStringLiteral("The receipt %1 has %2 left, less than the %3 of this line.")
                                            .arg(orNumber, remainder.ToString(), drawn.ToString()));
                    context.Execute(QStringLiteral("UPDATE Billing.tbCashLumpSum SET Amount = round(ifnull(Amount, "
                                                   "0) - ?2, 4) WHERE RefNum = ?1"),
                                    {orNumber, amount});
                }
                const bool hospitalBill =
                    code == QLatin1String("CP") || code == QLatin1String("CD") || code == QLatin1String("WT");
                context.Execute(receivable::LowerPartitionShareSql(hospitalBill), {stay, account, amount});
            });
            result.rowsAffected = 1;
            return result;
        });
}

} // namespace localserver::procedures
