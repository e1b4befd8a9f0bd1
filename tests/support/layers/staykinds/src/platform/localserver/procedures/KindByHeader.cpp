// The stay-kind check's own example of a procedure that lists the in-patient stays by their receivable header's
// patient type, and of one that tests the number's digits itself.
const char* const kByHeader =
    "SELECT L.IDNum FROM Billing.tbTolvLedger L JOIN Billing.tbTolvMaster T ON T.IDNum = L.IDNum "
    "WHERE T.PatientType = ?2";
const char* const kByDigits = "SELECT l.IDNum FROM Billing.tbTolvLedger l WHERE l.IDNum NOT GLOB '*[^0-9]*'";
