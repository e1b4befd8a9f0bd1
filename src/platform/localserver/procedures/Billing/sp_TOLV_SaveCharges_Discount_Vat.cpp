#include "platform/localserver/procedures/Billing/LedgerLine.h"

// Posts the VAT line of a discount, in the ledger-line format (its thirteen values). The line is marked as the
// discount's VAT (ChargeKind 'VAT'), so that the next save of the type, which takes back what the discount's lines of
// its code still hold, takes the VAT back as VAT and the rest as the credit.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_SaveCharges_Discount_Vat()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SaveCharges_Discount_Vat"),
                           [](ProcedureContext& context, const Arguments& args) {
                               Arguments marked = args;
                               // A call short of the format's values is refused as it stands.
                               while (marked.size() >= 13 && marked.size() < 15)
                                   marked.append(QString());
                               if (marked.size() >= 15)
                                   marked[14] = QStringLiteral("VAT");
                               ProcedureResult result;
                               result.rowsAffected = WriteLedgerLine(
                                   context, marked, QStringLiteral("sp_TOLV_SaveCharges_Discount_Vat"), 13);
                               return result;
                           });
}

} // namespace localserver::procedures
