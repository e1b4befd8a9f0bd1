#include "arreports/UnpaidBills.h"

#include "platform/db/SqlText.h"

namespace arreports {

QString UnpaidBillsStatement(const QString& account, const QString& patientType)
{
    return QStringLiteral("Billing..sp_Tolv_RepUnpaidBills ") + db::Quote(account) + QStringLiteral(", ") +
           db::Quote(patientType);
}

QString UnpaidBillsFile(const QString& reportType, bool byDischargeDate)
{
    if (reportType == u"C")
        return byDischargeDate ? QStringLiteral("UnpaidBills.rpt") : QStringLiteral("UnpaidBills_SortedByPxName.rpt");
    return byDischargeDate ? QStringLiteral("UnpaidBills_NoNegativeAmounts.rpt")
                           : QStringLiteral("UnpaidBills_NoNegativeAmountsSortedByPxName.rpt");
}

} // namespace arreports
