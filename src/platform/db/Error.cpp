/*
 * Builds the exception that reports database failures.
 */
#include "platform/db/Error.h"

namespace db {

// The base class keeps a UTF-8 copy for what().
Error::Error(const QString& description, const QString& statement, int nativeCode)
    : std::runtime_error(description.toStdString()), description_(description), statement_(statement),
      nativeCode_(nativeCode)
{
}

} // namespace db
