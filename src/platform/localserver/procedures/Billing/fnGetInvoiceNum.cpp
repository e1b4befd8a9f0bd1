#include "platform/localserver/Registry.h"

// The transmittal invoice number of a stay's account: the InvoiceNum its receivable lines in
// Billing..tbTolvLedger carry; '' when none is invoiced.
namespace localserver::procedures {

void Register_Billing_fnGetInvoiceNum()
{
    Registry::AddFunction(
        QStringLiteral("Billing"), QStringLiteral("fnGetInvoiceNum"),
        [](ProcedureContext& context, const Arguments& args) -> QVariant {
            const QVariant invoice = context.Scalar(
                QStringLiteral("SELECT InvoiceNum FROM Billing.tbTolvLedger WHERE IDNum = ?1 AND AccountNum = ?2 "
                               "AND trim(ifnull(InvoiceNum, '')) <> '' ORDER BY rowid DESC LIMIT 1"),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()});
            return invoice.isNull() ? QVariant(QString()) : invoice;
        });
}

} // namespace localserver::procedures
