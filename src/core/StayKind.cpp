#include "core/StayKind.h"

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

} // namespace staykind
