/*
 * Turns the arguments of commission searches into a revenue code and stored-form day bounds,
 * throwing on values it cannot read.
 */
#include "platform/localserver/procedures/Billing/CommissionPeriod.h"

#include "platform/db/Error.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/CloseWork.h"

namespace localserver::procedures {

QString CommissionRevenue(const QVariant& type)
{
    switch (IntArgument(type)) {
    case 1:
        return QStringLiteral("XR");
    case 2:
        return QStringLiteral("US");
    default:
        throw db::Error(QStringLiteral("Unknown commission type %1.").arg(type.toString()));
    }
}

QString PeriodDay(const QVariant& value)
{
    const QString stored = ToStoredDateTime(value);
    if (stored.isEmpty())
        throw db::Error(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    // Drops the time of day, so 2024-01-31 08:15:00.000 gives 2024-01-31.
    return stored.left(10);
}

QString PeriodEnd(const QVariant& value)
{
    // Cutting to the day first lets the period take in its whole last day, whatever time was sent.
    return closework::DayEndOf(PeriodDay(value));
}

} // namespace localserver::procedures
