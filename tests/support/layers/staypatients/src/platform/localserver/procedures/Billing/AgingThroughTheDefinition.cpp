// The aging through the one definition of a stay's patient: no master record named here.
QString aging()
{
    return "SELECT A.IDNum, " + receivable::PatientNameSql("M") + " FROM (SELECT L.IDNum, " +
           receivable::StayHospNumSql("L.IDNum") + " AS HospNum FROM Billing.tbTolvLedger L) A" +
           receivable::PatientJoinSql("A.HospNum", "M");
}
