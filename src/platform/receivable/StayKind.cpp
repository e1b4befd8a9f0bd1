#include "platform/receivable/StayKind.h"

#include "platform/lang/Conversions.h"

namespace staykind {

bool IsInPatient(const QString& stayNumber)
{
    return lang::IsNumeric(stayNumber);
}

QString PatientType(const QString& stayNumber)
{
    return IsInPatient(stayNumber) ? QStringLiteral("I") : QStringLiteral("O");
}

QString PatientTypeSql(const QString& stay)
{
    return QString::fromLatin1(kPatientTypeFunction) + QLatin1Char('(') + stay + QLatin1Char(')');
}

QString StaysSql(const QStringList& columns)
{
    const QString kind = QStringLiteral("Billing.dbo.fnTolvPatientType(IDNum)");
    QStringList selected;
    for (const QString& column : columns)
        selected << (column.trimmed().compare(u"PatientType", Qt::CaseInsensitive) == 0
                         ? kind + QStringLiteral(" AS PatientType")
                         : column.trimmed());
    const QString list = selected.join(QStringLiteral(", "));
    return QStringLiteral("SELECT %1 FROM Patient_Data.dbo.tbPatient WHERE %2 = 'I' UNION ALL SELECT %1 FROM "
                          "Patient_Data.dbo.tbOutPatient WHERE %2 = 'O'")
        .arg(list, kind);
}

QString ConfinementPeriodSql(const QString& lineDate, const QString& billingDate)
{
    return QStringLiteral("(%2 IS NULL OR %1 < DATEADD(day, 1, CONVERT(varchar(10), %2, 101)))").arg(lineDate, billingDate);
}

QString ConfinementPeriodStoredSql(const QString& lineDate, const QString& billingDate)
{
    // The stored form 'yyyy-mm-dd hh:mm:ss.fff' sorts as its moment: before the next day's 'yyyy-mm-dd' is on the day.
    return QStringLiteral("(%2 IS NULL OR %1 < date(%2, '+1 day'))").arg(lineDate, billingDate);
}

} // namespace staykind
