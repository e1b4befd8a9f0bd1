// A window that spends a receipt through the rule, and takes from its lump sum and posts an allocation its own way.
void frmReceiptOwnWay::Save()
{
    connection.Execute(allocation::AllocationLineStatement(line));
    connection.Execute("UPDATE Billing..tbCashLumpSum SET Amount = Amount - 500 WHERE RefNum = 'OR1'");
    connection.Execute("Billing..sp_TOLV_SaveAllocatedCharges 'I', '100', 'OR1'");
}
