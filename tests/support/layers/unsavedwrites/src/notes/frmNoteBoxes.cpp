// A sample window declaring boxes as written by no save, one by one and through a loop over a list: its saves write
// one by its variable, one found by its name, one handed to a helper that reads it, one read as its "text" property
// and an element of an array by an index a loop runs over it (a loop starting past it does not).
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

void frmNoteBoxes::BuildShownBoxes()
{
    for (QLineEdit* shown : {txtShownStay.data(), txtLine[1]})
        ui::NoColumn(shown);
}

void frmNoteBoxes::cmdSaveLines_Click()
{
    session::SaveInTransaction([&](db::Connection& connection) {
        for (int i = 2; i <= 4; ++i)
            connection.Execute("INSERT INTO Billing..tbNotes (Remarks) VALUES (" + db::Quote(txtLine[i]->text()) + ")");
        for (int i = 1; i <= 4; ++i)
            connection.Execute("INSERT INTO Billing..tbNotes (Remarks) VALUES (" + db::Quote(txtLine[i]->text()) + ")");
    });
}

void frmNoteBoxes::cmdSaveShown_Click()
{
    session::Connection().Execute("UPDATE Billing..tbNotes SET IDNum = " +
                                  db::Quote(txtShownStay->property("text").toString()));
}
