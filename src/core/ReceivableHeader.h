#pragma once

#include <QString>

namespace db {
class Connection;
} // namespace db

// A stay's receivable header (Billing..tbTolvMaster: its status, due date and collector), which every posting to the
// stay from the ledger rests on: the ledger opens its posting windows only for a stay that has one. The purge takes the
// header of a closed stay that owes nothing on another workstation while such a window is open; a save that posted
// there would leave lines owed by a stay that no status, due date or collector follows. A posting window reads whether
// the header stands when it loads, and its save asks again inside its own transaction.
namespace receivableheader {

// Whether the stay has a receivable header now.
bool Stands(db::Connection& connection, const QString& stay);

// Inside a save's transaction: holds the headers until the transaction ends (a purge waits for the save, or the save
// for the purge) and refuses with a db::Error, as the ledger refuses a stay without a header, a stay whose header
// stood when the window loaded (`stoodWhenLoaded`) and is gone now. Nothing of the save is then written.
void RefuseGoneSince(db::Connection& connection, const QString& stay, bool stoodWhenLoaded);

} // namespace receivableheader
