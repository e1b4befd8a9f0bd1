// A window saving through the session; BeginTrans named in a comment, and a longer name that starts alike.
void save()
{
    session::SaveInTransaction([](db::Connection& connection) { connection.BeginTransLog(); });
}
