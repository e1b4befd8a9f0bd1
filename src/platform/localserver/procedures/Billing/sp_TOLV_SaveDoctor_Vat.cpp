#include "platform/localserver/procedures/Billing/LedgerLine.h"

// The doctors' VAT line of a doctor's fee: the first thirteen positions of the ledger-line format
// ('VT', the doctor as item, quantity 1, the VAT amount, line class 'P').
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SaveDoctor_Vat()
{
    AddLedgerLineProcedure(QStringLiteral("sp_TOLV_SaveDoctor_Vat"), 13);
}

} // namespace localserver::procedures
