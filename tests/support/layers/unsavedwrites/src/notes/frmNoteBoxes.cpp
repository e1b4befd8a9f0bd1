// A sample window declaring two boxes as written by no save: its save writes one of them.
#include "core/Session.h"

void frmNoteBoxes::BuildControls()
{
    ui::NoColumn(txtSearch);
    ui::NoColumn(txtRemarks);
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
