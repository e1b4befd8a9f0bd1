#include "platform/localserver/Registry.h"

// The transmittal invoice number of a stay: the last InvoiceNum its receivable lines carry; NULL when
// the stay is not invoiced.
namespace localserver::procedures {

void Register_Billing_fn_GetInvoiceNumber()
{
    Registry::AddFunction(QStringLiteral("Billing"), QStringLiteral("fn_GetInvoiceNumber"),
                          [](ProcedureContext& context, const Arguments& args) -> QVariant {
                              return context.Scalar(
                                  QStringLiteral("SELECT InvoiceNum FROM Billing.tbTolvLedger WHERE IDNum = ?1 "
                                                 "AND trim(ifnull(InvoiceNum, '')) <> '' ORDER BY rowid DESC LIMIT 1"),
                                  {args.value(0).toString().trimmed()});
                          });
}

} // namespace localserver::procedures
