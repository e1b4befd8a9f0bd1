/*
 * Looks up one invoice by its trimmed number and returns its master row, with the status and
 * company name worked out by SQL fragments shared with other procedures.
 */
#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"
#include "platform/receivable/InvoiceState.h"

// A transmittal invoice: its status ('C' cancelled), account, company name and company identifier. No row
// for an unknown number.
namespace localserver::procedures {

void Register_Billing_TOLV_CheckInvoiceNumber()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("TOLV_CheckInvoiceNumber"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               // The numbered places are filled by argument order, not by position
                               // in the text: %1 takes the company name and %2 the status, so the
                               // status still comes out as the first column. The invoice number is
                               // bound as ?1.
                               result.results.append(context.Query(
                                   QStringLiteral("SELECT %2, i.AccountNum, %1 AS Company, i.CompanyID "
                                                  "FROM Billing.tbTolvInvoiceMaster i WHERE i.InvoiceNum = ?1")
                                       .arg(batchwork::CompanyNameExpression(QStringLiteral("i.AccountNum")),
                                            receivable::InvoiceStatusSql(QStringLiteral("i."))),
                                   {args.value(0).toString().trimmed()}));
                               return result;
                           });
}

} // namespace localserver::procedures
