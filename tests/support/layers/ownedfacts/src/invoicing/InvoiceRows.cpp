// The statement of an invoice's row, which names no status.
QString InvoiceRowStatement(const QString& invoiceNumber)
{
    return QStringLiteral("SELECT * FROM Billing..tbTolvInvoiceMaster WHERE InvoiceNumber = ") +
           db::Quote(invoiceNumber);
}
