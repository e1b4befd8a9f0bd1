// A sample for the house check: a transmittal lists a line only when its account is the stay's own.
const char* const kLines = "SELECT L.IDNum, sum(L.Amount) FROM Billing.tbTolvLedger L JOIN Patient_Data.tbPatient S "
                           "ON S.IDNum = L.IDNum AND L.AccountNum = S.AccountNum GROUP BY L.IDNum";
