// The accessor, and a longer name that starts alike.
void read()
{
    session::User().employeecode();
    ModTOLV::CurrentUserLevel();
}
