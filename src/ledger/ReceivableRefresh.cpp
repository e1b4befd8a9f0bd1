/*
 * Composes the two forms of one procedure call and sends the NULL form on the session's
 * connection; an error raised by the execution passes through to the caller.
 */
#include "ledger/ReceivableRefresh.h"

#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

namespace ledger {

QString ReceivableRefreshStatement(const QString& stayNumber, const QString& status, const QString& employeeCode)
{
    return QStringLiteral("Billing..spTolv_UpdateReceivableInfo ") + db::Quote(stayNumber) + QLatin1Char(',') +
           db::Quote(status) + QLatin1Char(',') + db::Quote(employeeCode);
}

QString ReceivableRefreshNullStatement(const QString& stayNumber, const QString& employeeCode)
{
    // NULL stands bare in the text; through db::Quote it would arrive as a string.
    return QStringLiteral("Billing..spTolv_UpdateReceivableInfo ") + db::Quote(stayNumber) +
           QStringLiteral(", NULL ,") + db::Quote(employeeCode);
}

void RefreshReceivable(const QString& stayNumber)
{
    session::Connection().Execute(ReceivableRefreshNullStatement(stayNumber, session::User().employeecode()));
}

} // namespace ledger
