#pragma once

#include <QString>
#include <QVariant>

// What the commission procedures share: the revenue code of a search type and the days of a period.
namespace localserver::procedures {

// The revenue code of a commission search type: 1 X-ray (XR), 2 ultrasound (US); any other is an error.
QString CommissionRevenue(const QVariant& type);
// A period's day in the stored form 'yyyy-mm-dd'; the server's conversion error for a text that is no date.
QString PeriodDay(const QVariant& value);
// The end of a period's last day in the stored form.
QString PeriodEnd(const QVariant& value);

} // namespace localserver::procedures
