#include "platform/receivable/StayKind.h"

#include "platform/lang/Conversions.h"

namespace staykind {

// The embedded server's form of StaysSql below, for its own statements.
QString EmbeddedStaysSql(const QStringList& columns)
{
    const QString kind = PatientTypeSql(QStringLiteral("IDNum"));
    QStringList selected;
    for (const QString& column : columns)
        selected << (column.trimmed().compare(u"PatientType", Qt::CaseInsensitive) == 0
                         ? kind + QStringLiteral(" AS PatientType")
                         : column.trimmed());
    return QStringLiteral("SELECT %1 FROM Patient_Data.tbPatient WHERE %2 = 'I' UNION ALL SELECT %1 FROM "
                          "Patient_Data.tbOutPatient WHERE %2 = 'O'")
        .arg(selected.join(QStringLiteral(", ")), kind);
}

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

} // namespace staykind
