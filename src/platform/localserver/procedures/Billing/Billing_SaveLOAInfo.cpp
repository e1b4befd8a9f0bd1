#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Saves the letter of authority of a stay and account: 'stay', 'approval number', 'amount', 'informed',
// 'receiver', 'received', 'status', 'remarks', 'user', 'account', 'control number'. A stay and account
// keep one letter: the one they have is updated under its own control number, whatever number is sent;
// otherwise a new letter gets the next control number (so "NEW", or another account's number, never
// takes over a letter of another account).
namespace localserver::procedures {

void Register_Billing_Billing_SaveLOAInfo()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("Billing_SaveLOAInfo"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            const QString stay = text(0);
            const QString account = text(9);
            if (stay.isEmpty() || account.isEmpty())
                throw db::Error(QStringLiteral("A letter of authority needs its stay and account."));
            auto moment = [&](int i) {
                const QString stored = StoredDateArgument(args.value(i));
                return stored.isEmpty() ? QVariant() : QVariant(stored);
            };
            ProcedureResult result;
            context.Atomically([&] {
                QVariant control = context.Scalar(
                    QStringLiteral("SELECT ControlNum FROM Billing.tbTolvLOAInfo WHERE IDNum = ?1 AND AccountNum = ?2"),
                    {stay, account});
                if (control.isNull()) {
                    const qlonglong last =
                        context
                            .Scalar(QStringLiteral("SELECT ifnull(max(CAST(ControlNum AS INTEGER)), 0) "
                                                   "FROM Billing.tbTolvLOAInfo"))
                            .toLongLong();
                    control = QStringLiteral("%1").arg(last + 1, 8, 10, QLatin1Char('0'));
                    context.Execute(QStringLiteral("INSERT INTO Billing.tbTolvLOAInfo (ControlNum, IDNum, AccountNum) "
                                                   "VALUES (?1, ?2, ?3)"),
                                    {control, stay, account});
                }
                result.rowsAffected = context.Execute(
                    QStringLiteral("UPDATE Billing.tbTolvLOAInfo SET ApprovalNo = ?2, LOAAmount = ?3, "
                                   "LOADateInformed = ?4, LOAReceiver = ?5, LOADateReceived = ?6, LOAStatus = ?7, "
                                   "LOARemarks = ?8, UserID = ?9 WHERE ControlNum = ?1"),
                    {control, text(1), MoneyAmount(text(2)).ToString(), moment(3), text(4), moment(5), text(6), text(7),
                     text(8)});
            });
            return result;
        });
}

} // namespace localserver::procedures
