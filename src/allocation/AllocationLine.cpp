/*
 * Turns one allocation line into the procedure call that posts it, value by value in the order the
 * struct numbers them.
 */
#include "allocation/AllocationLine.h"

#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"

#include <QStringList>

namespace allocation {

QString AllocationLineStatement(const AllocationLine& line)
{
    // The procedure takes its values by position, so this list must keep the order 1 to 16.
    const QStringList quoted{line.patientType, line.stay,           line.hospNum,   line.revenueCode,
                             line.amount,      line.user,           line.lineClass, line.item,
                             line.bill,        line.remark,         line.arCode,    line.companyOrDoctor,
                             line.orNumber,    line.runningBalance, line.account,   line.disbursement};
    QStringList values;
    for (const QString& value : quoted)
        values.append(db::Quote(value));
    // The tax amount is a money value, not a double, so it is formatted outside the loop.
    values.append(lang::Format(line.taxAmount, QStringLiteral("General Number")));
    for (double number : {line.taxPercent, line.vatDivisor})
        values.append(lang::Format(number, QStringLiteral("General Number")));
    values.append(db::Quote(line.postingDate));
    // Without an invoice the call ends after 20 values; no empty 21st is sent.
    if (line.invoice)
        values.append(db::Quote(*line.invoice));
    return QStringLiteral("Billing..sp_TOLV_SaveAllocatedCharges ") + values.join(QLatin1Char(','));
}

} // namespace allocation
