// A save that asks the clerk while its transaction holds the stay's lines, and one that asks before and tells after.
bool asksInside()
{
    return session::SaveInTransaction([&](db::Connection& connection) {
        connection.Execute(UpdateStatement());
        if (ui::MsgBox("Post the rest as well?", ui::vbYesNo) == ui::vbYes)
            connection.Execute(RestStatement());
    });
}

bool asksOutside()
{
    if (ui::MsgBox("Save?", ui::vbYesNo) != ui::vbYes)
        return false;
    const bool saved = session::InTransaction(connection, [&] { connection.Execute(UpdateStatement()); });
    ui::MsgBox("ui::MsgBox( in a text is no question");
    return saved;
}

void showsInside(db::Connection& connection)
{
    session::InTransactionHolding(connection, "Billing..tbTolvLedger", [&] { frmPicker::Default().Show(ui::Modal); });
}
