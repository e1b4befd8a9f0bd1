// The rule's own unit builds its statements.
QString SaveRefundVoucherSql(const RefundVoucherRow& row, const QString& user)
{
    return QStringLiteral("Billing..sp_Billing_Save_Refund_Voucher ") + db::Quote(row.number);
}
