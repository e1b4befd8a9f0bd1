#include "notes/Notes.h"

// A sample for the house check: two texts that grow at every call, a counter and a memo written back as edited.
namespace notes {

QString AddNoteStatement(const QString& stay, const QString& note)
{
    return "Update Billing..tbTolvNotes Set Notes = IsNull(Notes, '') + ' ' + " + db::Quote(note) +
           ", Pages = Pages + 1 Where IDNum = " + db::Quote(stay);
}

QString NextNumberStatement()
{
    return "Update Billing..tbTolvNoteNumber Set LastNumber = LastNumber + 1";
}

void AddToMemo(db::Connection& connection, const QString& stay, const QString& more)
{
    db::Recordset rs = connection.Execute("Select Memo From Billing..tbTolvNotes Where IDNum = " + db::Quote(stay));
    const QString memo = rs.Fields("Memo").Text();
    connection.Execute("Billing..sp_TOLV_UpdateMemo " + db::Quote(stay) + ", " + db::Quote(memo + more));
}

void SaveMemo(db::Connection& connection, const QString& stay, QLineEdit* box)
{
    db::Recordset rs = connection.Execute("Select Memo From Billing..tbTolvNotes Where IDNum = " + db::Quote(stay));
    box->setText(rs.Fields("Memo").Text());
    connection.Execute("Billing..sp_TOLV_UpdateMemo " + db::Quote(stay) + ", " + db::Quote(box->text()));
}

} // namespace notes
