// Saves that change a stay's lines: one posting a reversal, one deleting lines through a helper and one moving a slip,
// none asking the partition's shares; beside a save that asks them and one that changes no line.
namespace sample {

void postReversal(db::Connection& connection, const QString& stay)
{
    connection.Execute("BILLING..sp_TOLV_SaveCharges 'I', " + db::Quote(stay) + ", 'LB', -100");
}

void dropLines(db::Connection& connection, const QString& slip)
{
    connection.Execute("DELETE FROM Billing..tbBillDailyBill WHERE RefNum = " + db::Quote(slip));
}

bool frmSample::SaveReversal()
{
    return session::SaveInTransaction([&](db::Connection& connection) { postReversal(connection, stay_); });
}

bool frmSample::SaveDeletion()
{
    return session::SaveInTransaction([&](db::Connection& connection) { dropLines(connection, slip_); });
}

bool frmSample::MoveSlip()
{
    connection().BeginTrans();
    connection().Execute("Billing..TOLV_UpdateChargeslipAccount " + db::Quote(slip_) + ", 'C0002'");
    connection().CommitTrans();
    return true;
}

bool frmSample::SaveGuarded()
{
    return session::SaveInTransaction([&](db::Connection& connection) {
        const receivable::ShareGuard shares(connection, stay_);
        postReversal(connection, stay_);
        shares.Refuse();
    });
}

bool frmSample::SaveRemarks()
{
    return session::SaveInTransaction([&](db::Connection& connection) {
        connection.Execute("UPDATE Billing..tbTolvMaster SET Remarks = 'paid' WHERE IDNum = " + db::Quote(stay_));
    });
}

} // namespace sample
