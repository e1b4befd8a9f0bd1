#include "ledger/ReceivableRefresh.h"
#include "platform/lang/ProcessState.h"

#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

namespace ledger {

QString LedgerAccountStatus;
QString LedgerAccountStatusStay;

void SetLedgerAccountStatus(const QString& stayNumber, const QString& status)
{
    LedgerAccountStatus = status;
    LedgerAccountStatusStay = stayNumber.trimmed();
}

void ResetLedgerAccountStatus()
{
    LedgerAccountStatus.clear();
    LedgerAccountStatusStay.clear();
}

bool HasLedgerAccountStatusFor(const QString& stayNumber)
{
    const QString stay = stayNumber.trimmed();
    return !stay.isEmpty() && LedgerAccountStatusStay.compare(stay, Qt::CaseInsensitive) == 0;
}

QString ReceivableRefreshStatement(const QString& stayNumber, const QString& status, const QString& employeeCode)
{
    return QStringLiteral("Billing..spTolv_UpdateReceivableInfo ") + db::Quote(stayNumber) + QLatin1Char(',') +
           db::Quote(status) + QLatin1Char(',') + db::Quote(employeeCode);
}

QString ReceivableRefreshNullStatement(const QString& stayNumber, const QString& employeeCode)
{
    return QStringLiteral("Billing..spTolv_UpdateReceivableInfo ") + db::Quote(stayNumber) +
           QStringLiteral(", NULL ,") + db::Quote(employeeCode);
}

void RefreshReceivable(const QString& stayNumber)
{
    if (!HasLedgerAccountStatusFor(stayNumber)) {
        RefreshReceivableWithoutStatus(stayNumber);
        return;
    }
    session::Connection().Execute(
        ReceivableRefreshStatement(stayNumber, LedgerAccountStatus, session::User().employeecode()));
}

void RefreshReceivableWithoutStatus(const QString& stayNumber)
{
    session::Connection().Execute(ReceivableRefreshNullStatement(stayNumber, session::User().employeecode()));
}

} // namespace ledger

// Joins the program's one process-state reset (tests run it before each test).
static const process::StateReset ledgerAccountStatusReset(&ledger::ResetLedgerAccountStatus);
