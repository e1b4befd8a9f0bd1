// A window whose save the list leaves out.
const bool saved = session::SaveInTransaction([&](db::Connection& connection) { connection.Execute(note); });
