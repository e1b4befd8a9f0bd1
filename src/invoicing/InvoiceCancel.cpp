#include "invoicing/InvoiceCancel.h"

#include "invoicing/TransmittalRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace invoicing {

namespace {

// Whether the invoice (and the stay on it) is still among those the list shows: the list leaves out what was
// cancelled. The list's second column is the invoice number, its third the stay, as the window reads them.
bool stillListed(db::Connection& connection, const QString& invoiceNumber, const QString& stayNumber)
{
    const bool perStay = !stayNumber.isEmpty();
    db::Recordset rs =
        connection.Execute(perStay ? LoadInvoiceStaysStatement(invoiceNumber) : LoadInvoicesStatement(invoiceNumber));
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
        if (rs.FieldText(1).trimmed() == invoiceNumber.trimmed() &&
            (!perStay || rs.FieldText(2).trimmed() == stayNumber.trimmed()))
            return true;
    return false;
}

} // namespace

std::optional<QString> CancelInvoice(db::Connection& connection, const QString& invoiceNumber,
                                     const QString& stayNumber)
{
    connection.LockForUpdate(QStringLiteral("Billing..tbTolvInvoiceMaster"));
    if (!stillListed(connection, invoiceNumber, stayNumber)) {
        const QString what = stayNumber.isEmpty() ? QStringLiteral("Invoice # ") + invoiceNumber
                                                  : QStringLiteral("Invoice # ") + invoiceNumber +
                                                        QStringLiteral(" and IDNumber: ") + stayNumber;
        return what + QStringLiteral(" was cancelled on another workstation since it was listed: it is cancelled now, "
                                     "open then. Nothing was saved: please search the invoices again.");
    }
    if (stayNumber.isEmpty()) {
        connection.Execute(CancelInvoiceStatement(invoiceNumber));
        return std::nullopt;
    }
    // The stay is freed and the invoice's total follows together, or neither.
    for (const QString& sql : CancelStayStatements(invoiceNumber, stayNumber))
        connection.Execute(sql);
    return std::nullopt;
}

} // namespace invoicing
