// A window that charges the electric bills of a list it loaded, posting each row itself.
void frmOwnCharges::cmdSave_Click()
{
    for (short row = 1; row < grid.Rows(); ++row)
        connection.Execute("BILLING..sp_Tolv_SaveBill " + rowValues(row));
}

// Marks every line of the revenue paid, a revoked one with them; the revoke itself takes open lines only.
QString frmOwnCharges::MarkStatement(const QString& receipt, const QString& refNum, const QString& revenue)
{
    return "Update Billing..tbCashassessment set ORNumber = " + db::Quote(receipt) +
           " where Refnum = " + db::Quote(refNum) + " and RevenueID = " + db::Quote(revenue);
}
QString frmOwnCharges::RevokeStatement(const QString& refNum)
{
    return "Update Billing..tbCashassessment set ORNumber = 'REVOKED', RecordStatus = 'R' where Refnum = " +
           db::Quote(refNum) + " and isnull(ORNumber,'') = ''";
}
