// The invoice check's row, its status read by the window itself, in lower case.
bool frmReadsTheStatus::Standing(const QString& number)
{
    db::Recordset row = session::OpenClient(allocation::CheckInvoiceStatement(number));
    return lang::ToText(row.Fields(QStringLiteral("status")).Value()) != QLatin1String("C");
}

// A receipt's status beside the invoice check in another block: a receipt's, not an invoice's.
bool frmReadsTheStatus::ReceiptStands(const QString& receipt)
{
    db::Recordset row = session::OpenClient(allocation::ReceiptStatement(receipt));
    return lang::ToText(row["Status"]) != QLatin1String("C");
}
