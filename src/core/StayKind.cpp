/*
 * Builds the text of the bill statement from the number's first and last letter; running it is
 * left to the caller.
 */
#include "core/StayKind.h"

#include "platform/db/SqlText.h"

namespace staykind {

QString ConfinementBillStatement(const QString& stayNumber)
{
    // Tested before the last letter, so "P10B", which fits both forms, takes this branch.
    if (stayNumber.startsWith(QLatin1Char('P')))
        return QStringLiteral("Billing..sp_TOLV_LoadConfinementBill_QERN") + db::Quote(stayNumber);
    if (stayNumber.endsWith(QLatin1Char('B')))
        return QStringLiteral("Billing..sp_TOLV_LoadConfinementBill_OutPatient") + db::Quote(stayNumber);
    return QStringLiteral("Billing..sp_TOLV_LoadConfinementBill ") + db::Quote(stayNumber);
}

} // namespace staykind
