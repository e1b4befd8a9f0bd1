#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Stores a refund voucher: 1 voucher number, 2 stay, 3 hospital number, 4 refund amount, 5 refund type
// ("A" to "J"), 6 doctor code, 7 account number, 8 withholding tax, 9 recipient, 10 relationship, 11 user.
// A new number is added, issued by the user and dated now. A number already stored is a reprint: it changes only
// what the clerk may change at a reprint, the recipient and the relationship; the voucher keeps its stay, amount,
// type, doctor, account, tax, the clerk who issued it and its date. A value the voucher cannot hold is refused with
// an error.
namespace localserver::procedures {

void Register_Billing_sp_Billing_Save_Refund_Voucher()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Billing_Save_Refund_Voucher"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int position) { return args.value(position - 1).toString().trimmed(); };
            const QString number = text(1);
            if (number.isEmpty() || number.compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0)
                throw db::Error(QStringLiteral("The refund voucher has no number."));
            if (text(2).isEmpty())
                throw db::Error(QStringLiteral("The refund voucher has no stay."));
            const QString type = text(5).toUpper();
            if (type.size() != 1 || type[0] < QLatin1Char('A') || type[0] > QLatin1Char('J'))
                throw db::Error(QStringLiteral("'%1' is not a refund type.").arg(text(5)));
            const QString amount = MoneyAmount(text(4)).ToString();
            const QString tax = MoneyAmount(text(8)).ToString();
            const QList<QVariant> values{number,  text(2), text(3), amount,   type,     text(6),
                                         text(7), tax,     text(9), text(10), text(11), StoredDateTime(context.Now())};
            ProcedureResult result;
            context.Atomically([&] {
                result.rowsAffected =
                    context.Execute(QStringLiteral("UPDATE Billing.tbBillRefundVoucher SET Recipient = ?2, "
                                                   "Relationship = ?3 WHERE VoucherNum = ?1"),
                                    {number, text(9), text(10)});
                if (result.rowsAffected == 0)
                    result.rowsAffected = context.Execute(
                        QStringLiteral("INSERT INTO Billing.tbBillRefundVoucher (VoucherNum, IDNum, HospNum, "
                                       "RefundAmount, RefundType, DoctorCode, AccountNum, WithholdingTax, Recipient, "
                                       "Relationship, UserID, TransDate) VALUES (?1, ?2, ?3, round(?4, 4), ?5, ?6, "
                                       "?7, round(?8, 4), ?9, ?10, ?11, ?12)"),
                        values);
            });
            return result;
        });
}

} // namespace localserver::procedures
