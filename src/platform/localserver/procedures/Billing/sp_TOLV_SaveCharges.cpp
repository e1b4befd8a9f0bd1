#include "platform/localserver/procedures/Billing/LedgerLine.h"

// Posts one ledger line of a stay, in the ledger-line format (see WriteLedgerLine): the twenty positions
// or any leading run of at least the first twelve, which every caller sends. The line is dated now by
// the server clock, or on its AR date when it has one.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SaveCharges()
{
    AddLedgerLineProcedure(QStringLiteral("sp_TOLV_SaveCharges"), 12);
}

} // namespace localserver::procedures
