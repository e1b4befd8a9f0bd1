// A sample window declaring four boxes as written by no save: its saves write one of them by its variable, one found
// by its name and one handed to a helper that reads it.
#include "core/Session.h"

void frmNoteBoxes::BuildControls()
{
    ui::NoColumn(txtSearch);
    ui::NoColumn(txtRemarks);
    ui::NoColumn(txtMemo);
    ui::NoColumn(txtNote);
    ui::FitToColumn(txtStay, QStringLiteral("Billing..tbNotes.IDNum"), 10);
}

void frmNoteBoxes::cmdSave_Click()
{
    session::SaveInTransaction([&](db::Connection& connection) {
        connection.Execute("Insert into Billing..tbNotes (IDNum, Remarks) values (" + db::Quote(txtStay->text()) +
                           ", " + db::Quote(txtRemarks->text()) + ")");
    });
}

void frmNoteBoxes::cmdSearch_Click()
{
    session::Connection().Execute("SELECT IDNum FROM Billing..tbNotes WHERE Remarks LIKE " +
                                  db::Quote(txtSearch->text() + "%"));
}

void frmNoteBoxes::cmdSaveMemo_Click()
{
    session::Connection().Execute("UPDATE Billing..tbNotes SET Remarks = " +
                                  db::Quote(findChild<QLineEdit*>(QStringLiteral("txtMemo"))->text()));
}

void frmNoteBoxes::cmdSaveNote_Click()
{
    session::Connection().Execute("UPDATE Billing..tbNotes SET Remarks = " + db::Quote(ui::TextOf(txtNote)));
}
