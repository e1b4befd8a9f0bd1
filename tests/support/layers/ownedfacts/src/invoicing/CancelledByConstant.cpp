// The invoices' table held in a constant, its status bracketed and split across two literals.
static const QString kInvoices = QStringLiteral("Billing..[tbTolvInvoiceMaster]");

int cancelledCount(db::Connection& connection)
{
    return connection
        .Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + kInvoices + QStringLiteral(" AS X WHERE X.[Sta") +
                QStringLiteral("tus] = 'C'"))
        .toInt();
}
