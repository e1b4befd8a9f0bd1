// The component below core that keeps its own update together.
void update(db::Connection* connection)
{
    connection->BeginTrans();
    connection->RollbackTrans();
}
