// A window that reads the status of the invoice's row another file's statement returns.
bool frmReadsTheInvoice::Cancelled(const QString& number)
{
    db::Recordset master = session::OpenClient(invoicing::InvoiceRowStatement(number));
    return !master.Eof() && lang::ToText(master["Status"]).trimmed() == QLatin1String("C");
}
