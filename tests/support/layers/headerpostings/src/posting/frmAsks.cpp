// Calls RefuseGoneSince before the post statement, both on the transaction's own connection.
bool frmAsks::Save()
{
    return session::SaveInTransaction([&](db::Connection& connection) {
        receivableheader::RefuseGoneSince(connection, stay_, headerWhenLoaded_);
        connection.Execute(PostStatement());
    });
}
