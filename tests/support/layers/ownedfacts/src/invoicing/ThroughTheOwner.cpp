// The invoices that stand, asked of the owner; a lump sum's status beside them in another statement.
QString standing()
{
    return QStringLiteral("SELECT InvoiceNum FROM Billing..tbTolvInvoiceMaster I WHERE %1")
        .arg(receivable::InvoiceStandsSql(QStringLiteral("I.")));
}

QString lumpSums()
{
    return QStringLiteral("SELECT RefNum FROM Billing..tbCashLumpSum WHERE Status <> 'C'");
}
