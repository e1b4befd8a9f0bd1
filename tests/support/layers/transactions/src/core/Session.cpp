// Core itself begins and ends the transactions.
void save(db::Connection& connection)
{
    connection.BeginTrans();
    connection.CommitTrans();
}
