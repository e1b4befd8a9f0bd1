#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/PartitionFees.h"

// Gives one doctor's fee line of a stay to an account: (stay, doctor's code, receiving account, the
// account it leaves, amount, user), and in the Ver2 form the line's revenue code as a seventh value.
// The amount is set, never added: sending a line twice leaves the amount of the last. A line given
// to the primary account itself is what the primary keeps anyway, so nothing is stored for it. The
// _PaidAccounts form gives the line as well and marks it as a line of an account already paid.
namespace localserver::procedures {

namespace {

ProcedureFn Give(bool paid)
{
    return [paid](ProcedureContext& context, const Arguments& args) {
        const QString stay = args.value(0).toString().trimmed();
        const QString code = args.value(1).toString().trimmed();
        const QString account = args.value(2).toString().trimmed();
        const QString amount = MoneyAmount(args.value(4).toString()).ToString();
        const QString user = args.value(5).toString().trimmed();
        const QVariant revenue = args.size() > 6 ? QVariant(args.value(6).toString().trimmed()) : QVariant();
        ProcedureResult result;
        context.Atomically([&] {
            if (account.compare(PrimaryAccountOf(context, stay), Qt::CaseInsensitive) == 0)
                return;
            context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvPartitionPF WHERE IDNum = ?1 AND ItemID = ?2 "
                                           "AND AccountNum = ?3"),
                            {stay, code, account});
            result.rowsAffected = context.Execute(
                QStringLiteral("INSERT INTO Billing.tbTolvPartitionPF (IDNum, ItemID, AccountNum, Amount, RevenueID, "
                               "Paid, UserID) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                {stay, code, account, amount, revenue, paid ? 1 : 0, user});
        });
        return result;
    };
}

} // namespace

void Register_Billing_sp_TOLV_UpdateAccountProfessionalFees()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateAccountProfessionalFees"),
                           Give(false));
    Registry::AddProcedure(QStringLiteral("Billing"),
                           QStringLiteral("sp_TOLV_UpdateAccountProfessionalFees_PaidAccounts"), Give(true));
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateAccountProfessionalFeesVer2"),
                           Give(false));
}

} // namespace localserver::procedures
