#include "platform/receivable/StayStatus.h"

namespace receivable {

QString StayStatusAtSql(const QString& records, const QString& stay, const QString& status, const QString& before)
{
    // A record's status may be none: the record's presence, not its value, tells a status of then from today's. The
    // record's alias is one no caller's statement names.
    const QString spanning = QStringLiteral("FROM %1 StatusHeld WHERE StatusHeld.IDNum = %2 AND StatusHeld.Until >= "
                                            "%3 AND (StatusHeld.Since IS NULL OR StatusHeld.Since < %3)")
                                 .arg(records, stay, before);
    return QStringLiteral("(CASE WHEN EXISTS (SELECT 1 %1) THEN (SELECT StatusHeld.AccountStatus %1) ELSE %2 END)")
        .arg(spanning, status);
}

} // namespace receivable
