// A window whose save the list names.
const bool saved = session::SaveInTransaction([&](db::Connection& connection) { connection.Execute(note); });
