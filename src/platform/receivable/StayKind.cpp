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

} // namespace staykind
