// Core itself keeps the logged-in user.
void read()
{
    ModTOLV::CurrentUser->employeecode();
}
