/*
 * Turns a message number into a thrown AppError, with one fixed text whatever the number.
 */
#include "core/modErrorHandling.h"

#include "platform/lang/Error.h"

#include <limits>

namespace modErrorHandling {

AppError::AppError(int number, QString source, QString description)
    : std::runtime_error(description.toStdString()), number_(number), source_(std::move(source)),
      description_(std::move(description))
{
}

QString GetResString(int messageNumber)
{
    (void)messageNumber;
    return QStringLiteral("An unknown error has occurred!");
}

void RaiseAppError(int messageNumber, const QString& source)
{
    // Added in 64 bits, so that a result too small for an int is caught and raised as Overflow:
    // -262144 still fits, -262145 does not.
    const qint64 code = qint64(vbObjectError) + messageNumber;
    if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
        throw lang::Error(lang::Error::Overflow);
    throw AppError(int(code), source, GetResString(messageNumber));
}

} // namespace modErrorHandling
