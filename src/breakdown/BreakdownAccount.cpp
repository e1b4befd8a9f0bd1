/*
 * Holds one account's number and name for the whole process and hands a function that clears both
 * to a StateReset object.
 */
#include "breakdown/BreakdownAccount.h"

#include "platform/lang/ProcessState.h"

namespace breakdown {

QString BreakdownAccountNum;
QString BreakdownAccountName;

namespace {

void ResetBreakdownAccount()
{
    BreakdownAccountNum.clear();
    BreakdownAccountName.clear();
}

} // namespace

static const process::StateReset breakdownAccountReset(&ResetBreakdownAccount);

} // namespace breakdown
