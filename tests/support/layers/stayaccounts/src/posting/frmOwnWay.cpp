// Two windows that give the stay another account their own way.
void frmOwnWay::Save()
{
    session::Connection().Execute("Update PATIENT_DATA..tbPatient set AccountNum = " + db::Quote(account) +
                                  " where IDNum = " + db::Quote(stay));
    session::Connection().Execute("Billing..sp_TOLV_UpdateAccountNum " + db::Quote(stay) + ", " + db::Quote(account));
}
