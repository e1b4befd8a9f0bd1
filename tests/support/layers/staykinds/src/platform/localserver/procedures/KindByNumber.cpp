// The stay-kind check's own example of a procedure that lists the in-patient stays by the one rule.
QString ByNumber()
{
    return "SELECT L.IDNum FROM Billing.tbTolvLedger L JOIN Billing.tbTolvMaster T ON T.IDNum = L.IDNum WHERE " +
           staykind::PatientTypeSql("L.IDNum") + " = ?2";
}
