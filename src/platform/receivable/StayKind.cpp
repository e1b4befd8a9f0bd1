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

namespace {

// The stays' one table: `kind` the SQL of a number's kind over its column IDNum, `patients` and `visits` the two
// registers as the statement names them.
QString stays(const QStringList& columns, const QString& kind, const QString& patients, const QString& visits)
{
    QStringList selected;
    for (const QString& column : columns)
        selected << (column.trimmed().compare(u"PatientType", Qt::CaseInsensitive) == 0
                         ? kind + QStringLiteral(" AS PatientType")
                         : column.trimmed());
    const QString list = selected.join(QStringLiteral(", "));
    return QStringLiteral("SELECT %1 FROM %3 WHERE %2 = 'I' UNION ALL SELECT %1 FROM %4 WHERE %2 = 'O'")
        .arg(list, kind, patients, visits);
}

} // namespace

QString StaysSql(const QStringList& columns)
{
    return stays(columns, QStringLiteral("Billing.dbo.fnTolvPatientType(IDNum)"),
                 QStringLiteral("Patient_Data.dbo.tbPatient"), QStringLiteral("Patient_Data.dbo.tbOutPatient"));
}

QString EmbeddedStaysSql(const QStringList& columns)
{
    return stays(columns, PatientTypeSql(QStringLiteral("IDNum")), QStringLiteral("Patient_Data.tbPatient"),
                 QStringLiteral("Patient_Data.tbOutPatient"));
}

} // namespace staykind
