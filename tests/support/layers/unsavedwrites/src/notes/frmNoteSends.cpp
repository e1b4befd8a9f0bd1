// Saves of a sample window that reach the session's connection other ways than by name: a lambda, a function and a
// macro that send what they are given, a name bound to the connection with a transaction opened by hand through a
// macro, and a transaction opened in the statement's text. The last save sends one statement through a lambda; a
// helper given the session's connection by its caller writes twice.
#include "core/Session.h"

#define AR_SEND(sql) session::Connection().Execute(sql)

namespace {

void sendNote(const QString& sql)
{
    session::Connection().Execute(sql);
}

} // namespace

void frmNoteSends::cmdByLambda_Click()
{
    auto send = [](const QString& sql) { session::Connection().Execute(sql); };
    send("DELETE FROM Billing..tbNotes WHERE IDNum = " + db::Quote(txtStay->text()));
    send("UPDATE Billing..tbNotes SET Stamped = 0");
}

void frmNoteSends::cmdByFunction_Click()
{
    sendNote("DELETE FROM Billing..tbNotes WHERE IDNum = " + db::Quote(txtStay->text()));
    sendNote("UPDATE Billing..tbNotes SET Stamped = 0");
}

void frmNoteSends::cmdByMacro_Click()
{
    AR_SEND("DELETE FROM Billing..tbNotes WHERE IDNum = " + db::Quote(txtStay->text()));
    AR_SEND("UPDATE Billing..tbNotes SET Stamped = 0");
}

void frmNoteSends::cmdByHand_Click()
{
#define AR_TRANS(c, verb) (c).verb##Trans()
    db::Connection& c = session::Connection();
    AR_TRANS(c, Begin);
    c.Execute("DELETE FROM Billing..tbNotes WHERE IDNum = " + db::Quote(txtStay->text()));
    c.Execute("UPDATE Billing..tbNotes SET Stamped = 0");
    AR_TRANS(c, Commit);
}

void frmNoteSends::cmdInText_Click()
{
    session::Connection().Execute("BEGIN TRAN; UPDATE Billing..tbNotes SET Stamped = 0; COMMIT TRAN");
}

void frmNoteSends::cmdOnce_Click()
{
    auto send = [](const QString& sql) { session::Connection().Execute(sql); };
    send("UPDATE Billing..tbNotes SET Stamped = 0");
}

void frmNoteSends::stampBoth(db::Connection& c)
{
    c.Execute("DELETE FROM Billing..tbNotes WHERE IDNum = " + db::Quote(txtStay->text()));
    c.Execute("UPDATE Billing..tbNotes SET Stamped = 0");
}

void frmNoteSends::cmdByHelper_Click()
{
    stampBoth(session::Connection());
}
