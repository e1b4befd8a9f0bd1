// A window ending a transaction of its own.
void save(db::Connection& connection)
{
    connection.Execute("UPDATE Billing..tbTolvMaster SET Remarks = ''");
    connection.CommitTrans();
}
