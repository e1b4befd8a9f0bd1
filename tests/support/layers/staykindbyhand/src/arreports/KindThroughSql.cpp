// The stay-kind check's own example of a statement that writes the kind through the one rule, and of a number that is
// no stay's tested in SQL.
QString InPatientLines()
{
    return "SELECT L.IDNum FROM Billing.tbTolvLedger L WHERE " + staykind::PatientTypeSql("L.IDNum") +
           " = 'I' AND ISNUMERIC(L.Amount) = 1";
}
