/*
 * Moves one stay to another account in three stages: checks on the user and the target account,
 * made before any lock, then the locks and a second look at the stay, then the two writes. A
 * failed check throws a db::Error, so control reaches the writes only when all of them passed. The
 * stay's account as read again under the lock feeds the invoice check and the interest update. The
 * caller's transaction must already be open, since the locks and writes belong to it.
 */
#include "accounts/StayAccountMove.h"

#include "core/StayAccount.h"
#include "core/UserRights.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

namespace accounts {

namespace {

// Gives the first row's column as trimmed text. No open recordset, no row and a blank column all
// give an empty string, which the checks below take as nothing to refuse.
QString textOf(db::Connection& connection, const QString& sql, const QString& column)
{
    db::Recordset rs = connection.Execute(sql);
    return rs.IsOpen() && !rs.Eof() ? rs.Fields(column).Text().trimmed() : QString();
}

} // namespace

QString UpdateAccountNumSql(const QString& stayNumber, const QString& account, const QString& employeeCode)
{
    return QStringLiteral("Billing..sp_TOLV_UpdateAccountNum ") + db::Quote(stayNumber) + QStringLiteral(",  ") +
           db::Quote(account) + QStringLiteral(", ") + db::Quote(employeeCode);
}

QString MovedInterestChargesSql(const QString& stayNumber, const QString& from, const QString& to)
{
    return QStringLiteral("Update Billing..tbTolvInterestCharge Set AccountNum = ") + db::Quote(to) +
           QStringLiteral(" Where IDNum = ") + db::Quote(stayNumber) + QStringLiteral(" and AccountNum = ") +
           db::Quote(from);
}

void MoveStayToAccount(db::Connection& connection, const StayMove& move, const QString& employeeCode)
{
    static const QString right = QStringLiteral("UpdateAccount");
    if (!rights::Row::ReadOn(connection, employeeCode).Holds(right))
        throw db::Error(rights::Refusal(right) + QStringLiteral(" Nothing was saved."));
    const QString to = move.account.trimmed();
    db::Recordset named = connection.Execute(QStringLiteral("Billing..sp_Tolv_GetAccountName ") + db::Quote(to));
    if (!named.IsOpen() || named.Eof())
        throw db::Error(QStringLiteral("Account Code does not exist... Nothing was saved."));
    if (named.Fields(QStringLiteral("Status")).Text().trimmed() != u"A")
        throw db::Error(QStringLiteral("Transfer to an INACTIVE ACCOUNT is not allowed. Nothing was saved."));
    named.Close();
    const QString stay = move.stay.trimmed();
    // The partition first, as its save holds it before it reads the stay's account, then the stay's record and its
    // receivable lines.
    connection.LockForUpdate(QStringLiteral("Billing..tbTolvPartition"));
    const QString account = stayaccount::RefuseAccountChangedSince(connection, stay, move.loadedAccount);
    connection.LockForUpdate(QStringLiteral("Billing..tbTolvLedger"));
    const QString of =
        QStringLiteral(" FROM ") + stayaccount::RecordTable(stay) + QStringLiteral(" WHERE IDNum = ") + db::Quote(stay);
    // ISNULL turns an unset flag into 0. The test below allows for a number or a boolean word:
    // empty, "0" and "false" in any letter case pass, while "1" or "True" refuses the move.
    const QString multiple = textOf(connection, QStringLiteral("Select ISNULL( isMultiple, 0) as isMultiple") + of,
                                    QStringLiteral("isMultiple"));
    if (!multiple.isEmpty() && multiple != u"0" && multiple.compare(u"false", Qt::CaseInsensitive) != 0)
        throw db::Error(QStringLiteral("Stay %1 was shared among accounts on another workstation since it was loaded: "
                                       "it has several accounts now, one then. Nothing was saved: a stay shared among "
                                       "accounts keeps its primary account.")
                            .arg(stay));
    // The invoice is looked up for the stay together with the account just read; a blank answer
    // means none and lets the move go on.
    const QString invoice = textOf(connection,
                                   QStringLiteral("Select Billing.dbo.fnGetInvoiceNum( ") + db::Quote(stay) +
                                       QStringLiteral(",") + db::Quote(account) + QStringLiteral(") as InvoiceNum"),
                                   QStringLiteral("InvoiceNum"));
    if (!invoice.isEmpty())
        throw db::Error(QStringLiteral("Stay %1 was invoiced on another workstation since it was loaded: it is on "
                                       "invoice %2 of account %3 now, on none then. Nothing was saved: an invoiced "
                                       "stay keeps its account.")
                            .arg(stay, invoice, account));
    // The procedure runs before the interest update, which finds its rows by the old account kept
    // in `account`. Reading the stay's account again at this point would give the new one, and the
    // old account's charges would not be matched.
    connection.Execute(UpdateAccountNumSql(stay, move.account.trimmed(), employeeCode));
    // What the old account has not paid goes to the new one, the interest charged on it in a period among it: the
    // period's charge goes with it, so that the new account's run of that period charges no interest on the interest.
    connection.Execute(MovedInterestChargesSql(stay, account, move.account.trimmed()));
}

} // namespace accounts
