// A window that reads assessments and posts none.
void frmQuiet::Load()
{
    connection.Execute("BILLING..sp_TOLV_LoadAssessRental " + period);
}
