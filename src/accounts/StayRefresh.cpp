/*
 * Runs the billing procedure that updates one stay's receivable, in the name of the current user.
 */
#include "accounts/StayRefresh.h"

#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "core/ModTOLV.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

namespace accounts {

void RefreshStayReceivable(const QString& stayNumber)
{
    // NULL holds the place of an argument this call leaves unset.
    session::Connection().Execute(QStringLiteral("Billing..spTolv_UpdateReceivableInfo ") + db::Quote(stayNumber) +
                                  QStringLiteral(", NULL ,") + db::Quote(ModTOLV::CurrentUser->employeecode()));
}

} // namespace accounts
