// The stay-kind check's own example of a procedure that lists the in-patient stays by the one rule.
const char* const kByNumber =
    "SELECT L.IDNum FROM Billing.tbTolvLedger L JOIN Billing.tbTolvMaster T ON T.IDNum = L.IDNum "
    "WHERE ar_patienttype(L.IDNum) = ?2";
