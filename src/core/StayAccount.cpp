/*
 * Reads a stay's account again under a lock and compares it with what the window loaded, so that a
 * save does not write under an outdated account. Refusals are thrown as db::Error, which makes the
 * enclosing transaction roll back when these run inside session::SaveInTransaction. The lock is
 * useful only within a transaction the caller has opened.
 */
#include "core/StayAccount.h"

#include "core/StayKind.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

namespace stayaccount {

QString RecordTable(const QString& stay)
{
    return staykind::IsInPatient(stay.trimmed()) ? QStringLiteral("PATIENT_DATA..tbPatient")
                                                 : QStringLiteral("PATIENT_DATA..tbOutPatient");
}

QString AccountNow(db::Connection& connection, const QString& stay)
{
    const QString record = RecordTable(stay);
    // Locked before the read: in the other order the account could change between the two.
    connection.LockForUpdate(record);
    db::Recordset rs = connection.Execute(QStringLiteral("Select AccountNum FROM ") + record +
                                          QStringLiteral(" WHERE IDNum = ") + db::Quote(stay.trimmed()));
    return rs.IsOpen() && !rs.Eof() ? rs.Fields(QStringLiteral("AccountNum")).Text().trimmed() : QString();
}

QString RefuseAccountChangedSince(db::Connection& connection, const QString& stay, const QString& loaded)
{
    const QString then = loaded.trimmed();
    const QString now = AccountNow(connection, stay);
    // Case and outer blanks do not count as a change: "ab1 " loaded and "AB1" now pass. "AB1"
    // loaded and nothing now is refused, told as "none now, AB1 then".
    if (!then.isEmpty() && now.compare(then, Qt::CaseInsensitive) != 0)
        throw db::Error(QStringLiteral("The account of stay %1 was changed on another workstation since it was loaded: "
                                       "it is %2 now, %3 then. Nothing was saved: please close the window and open "
                                       "it again.")
                            .arg(stay.trimmed(), now.isEmpty() ? QStringLiteral("none") : now, then));
    return now;
}

void RefuseInactiveAccount(db::Connection& connection, const QString& account)
{
    db::Recordset named =
        connection.Execute(QStringLiteral("Billing..sp_Tolv_GetAccountName ") + db::Quote(account.trimmed()));
    // No row means no refusal. With a row only "A" passes once trimmed; a blank status or a small
    // "a" is refused.
    if (named.IsOpen() && !named.Eof() && named.Fields(QStringLiteral("Status")).Text().trimmed() != u"A")
        throw db::Error(QStringLiteral("Transfer to an INACTIVE ACCOUNT is not allowed. Nothing was saved."));
}

} // namespace stayaccount
