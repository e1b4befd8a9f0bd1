// A window that moves a stay through the one rule.
void frmMoveSample::Save()
{
    session::SaveInTransaction([&](db::Connection& connection) {
        accounts::MoveStayToAccount(connection, {stay, loaded, typed}, session::User().employeecode());
    });
}
