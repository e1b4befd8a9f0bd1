#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace server_tests {

// What a column reads back, in one form for every type: a date to the millisecond, a number to four places.
inline QString StoredValueText(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    if (value.metaType().id() == QMetaType::Double)
        return QString::number(value.toDouble(), 'f', 4);
    return value.toString();
}

} // namespace server_tests
