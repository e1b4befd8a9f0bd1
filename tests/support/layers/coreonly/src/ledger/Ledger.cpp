// A window reading the logged-in user unchecked.
void read()
{
    ModTOLV::CurrentUser->employeecode();
}
