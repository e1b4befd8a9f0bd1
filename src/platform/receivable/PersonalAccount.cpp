/*
 * Judges an account code by its text alone.
 */
#include "platform/receivable/PersonalAccount.h"

#include "platform/lang/Conversions.h"

namespace receivable {

bool IsPersonalAccountCode(const QString& code)
{
    // left(6) returns a five-character code whole, so 12345 passes.
    return code.size() > 4 && lang::IsNumeric(code.left(6));
}

} // namespace receivable
