bool frmTrusts::Save()
{
    // receivableheader::RefuseGoneSince(connection, stay_, true) was left out here.
    return session::SaveInTransaction([&](db::Connection& connection) { connection.Execute(PostStatement()); });
}
