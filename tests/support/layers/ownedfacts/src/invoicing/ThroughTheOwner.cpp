// The invoices that stand, asked of the owner; a salary deduction's status beside them in another statement.
QString standing()
{
    return QStringLiteral("SELECT InvoiceNum FROM Billing..tbTolvInvoiceMaster I WHERE %1")
        .arg(receivable::InvoiceStandsSql(QStringLiteral("I.")));
}

QString deductions()
{
    return QStringLiteral("SELECT EmployeeID FROM Billing..tbPayrollDeduct WHERE Status <> 'C'");
}
