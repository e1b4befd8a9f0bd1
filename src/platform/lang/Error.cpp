/*
 * Builds the exception for a language error from its number, looking up the message unless the
 * caller gives one.
 */
#include "platform/lang/Error.h"

namespace lang {

QString Error::MessageFor(int number)
{
    switch (number) {
    case Overflow:
        return QStringLiteral("Overflow");
    case TypeMismatch:
        return QStringLiteral("Type mismatch");
    case InvalidUseOfNull:
        return QStringLiteral("Invalid use of Null");
    // Error(5) still keeps 5 as its number; only the text is this general one.
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

Error::Error(int number) : Error(number, MessageFor(number))
{
}

// what() holds the description as UTF-8, so read it back with QString::fromUtf8.
Error::Error(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{
}

} // namespace lang
