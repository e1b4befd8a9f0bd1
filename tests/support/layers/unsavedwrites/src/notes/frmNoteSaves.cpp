// Saves of a sample window: two write outside a transaction (two of them in one text), the others within one.
#include "core/Session.h"

namespace {

// Builds the delete's text without sending it. cmdSaveJoined_Click appends "; UPDATE ..." to the
// result, so it has to end right after the quoted stay.
QString ClearNotesStatement(const QString& stay)
{
    return QStringLiteral("delete from Billing..tbNotes where IDNum = ") + db::Quote(stay);
}

} // namespace

void frmNoteSaves::cmdSaveLoose_Click()
{
    session::Connection().Execute(ClearNotesStatement(txtStay->text()));
    session::Connection().Execute("Insert into Billing..tbNotes (IDNum, Remarks) values (" +
                                  db::Quote(txtStay->text()) + ", " + db::Quote(txtRemarks->text()) + ")");
}

void frmNoteSaves::cmdStamp_Click()
{
    // Sends one update per stay: three stays make three Execute calls, and an empty stays_ sends
    // nothing.
    for (const QString& stay : stays_) {
        const QString statement = "UPDATE Billing..tbNotes SET Stamped = 1 WHERE IDNum = " + db::Quote(stay);
        session::Connection().Execute(statement);
    }
}

void frmNoteSaves::cmdSaveWhole_Click()
{
    // The delete has to run before the insert: both name the same IDNum, so the other order would
    // remove the new row.
    session::SaveInTransaction([&](db::Connection&) {
        session::Connection().Execute(ClearNotesStatement(txtStay->text()));
        session::Connection().Execute("Insert into Billing..tbNotes (IDNum) values (" + db::Quote(txtStay->text()) +
                                      ")");
    });
}

// Begins no transaction itself; cmdSaveThroughHelper_Click supplies one by calling it inside
// SaveInTransaction.
void frmNoteSaves::writeBoth()
{
    session::Connection().Execute(ClearNotesStatement(txtStay->text()));
    session::Connection().Execute("Insert into Billing..tbNotes (IDNum) values (" + db::Quote(txtStay->text()) + ")");
}

void frmNoteSaves::cmdSaveThroughHelper_Click()
{
    session::SaveInTransaction([&](db::Connection&) { writeBoth(); });
}

void frmNoteSaves::cmdRead_Click()
{
    // Both statements only read, so there is no write to keep together.
    session::Connection().Execute("SELECT Remarks FROM Billing..tbNotes WHERE IDNum = " + db::Quote(txtStay->text()));
    session::Connection().Execute("SELECT Stamped FROM Billing..tbNotes WHERE IDNum = " + db::Quote(txtStay->text()));
}

void frmNoteSaves::cmdSaveJoined_Click()
{
    // One Execute call carries two writes, the helper's delete and the update joined by the
    // semicolon.
    session::Connection().Execute(ClearNotesStatement(txtStay->text()) +
                                  QStringLiteral("; UPDATE Billing..tbNotes SET Stamped = 0 WHERE IDNum = ") +
                                  db::Quote(txtStay->text()));
}

void frmNoteSaves::cmdSaveOneText_Click()
{
    session::Connection().Execute("DELETE FROM Billing..tbNotes WHERE IDNum = " + db::Quote(txtStay->text()) +
                                  "; INSERT INTO Billing..tbNotes (IDNum) VALUES (" + db::Quote(txtStay->text()) + ")");
}

void frmNoteSaves::cmdStampEach_Click()
{
    // first() needs an element, so stays_ must not be empty here. The list holds a single
    // statement, so the loop below calls Execute once.
    const QStringList statements{"UPDATE Billing..tbNotes SET Stamped = 1 WHERE IDNum = " + db::Quote(stays_.first())};
    std::for_each(statements.begin(), statements.end(), [](const QString& sql) { session::Connection().Execute(sql); });
}
