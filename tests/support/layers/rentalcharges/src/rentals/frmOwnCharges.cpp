// A window that charges the electric bills of a list it loaded, posting each row itself.
void frmOwnCharges::cmdSave_Click()
{
    for (short row = 1; row < grid.Rows(); ++row)
        connection.Execute("BILLING..sp_Tolv_SaveBill " + rowValues(row));
}
