#include "platform/localserver/procedures/Billing/LedgerLine.h"

// Posts the VAT line of a discount, in the ledger-line format (its thirteen values).
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SaveCharges_Discount_Vat()
{
    AddLedgerLineProcedure(QStringLiteral("sp_TOLV_SaveCharges_Discount_Vat"), 13);
}

} // namespace localserver::procedures
