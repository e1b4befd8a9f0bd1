#pragma once

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QVariant>

namespace server_tests {

// How StoredValueText writes a number: to four places, or with the places it needs (2.6800 as 2.68, 12.0000 as 12).
enum class Places {
    Four,
    AsNeeded
};

// What a column reads back, in one form for every type: a date to the millisecond, a number to four places (or as
// `places` says).
inline QString StoredValueText(const QVariant& value, Places places = Places::Four)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    if (value.metaType().id() == QMetaType::Double) {
        QString text = QString::number(value.toDouble(), 'f', 4);
        return places == Places::Four ? text : text.remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    }
    return value.toString();
}

} // namespace server_tests
