// Runs one post statement within SaveInTransaction and returns that call's result.
bool frmFree::Save()
{
    return session::SaveInTransaction([&](db::Connection& connection) { connection.Execute(PostStatement()); });
}
