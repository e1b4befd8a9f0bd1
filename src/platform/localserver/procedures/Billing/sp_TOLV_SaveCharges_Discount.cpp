#include "platform/localserver/procedures/Billing/LedgerLine.h"

// Posts one ledger line of a discount (thirteen values of the ledger-line format): a doctor's share, the credit line,
// or a reversal of either. What discounts a stay carries is read from these lines themselves
// (sp_Billing_SearchComputedDiscount), so the line is all the procedure writes.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SaveCharges_Discount()
{
    AddLedgerLineProcedure(QStringLiteral("sp_TOLV_SaveCharges_Discount"), 13);
}

} // namespace localserver::procedures
