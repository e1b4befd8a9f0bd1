// A window that issues a voucher through the rule, and writes another's row and posts it its own way.
void frmVoucherOwnWay::Save()
{
    connection.Execute(allocation::SaveRefundVoucherSql(row, user));
    connection.Execute("INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, IDNum) VALUES ('2', '100')");
    connection.Execute("Billing..sp_Billing_Save_Refund_Voucher '3', '100'");
}
