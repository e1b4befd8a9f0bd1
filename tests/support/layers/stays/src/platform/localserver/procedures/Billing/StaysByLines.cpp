// A sample for the house check: the stays of an account found by its own lines, the stay's record read for its
// patient alone.
const char* const kStays = "SELECT s.IDNum, s.HospNum FROM Patient_Data.tbPatient s WHERE s.IDNum IN (SELECT SA.IDNum "
                           "FROM Billing.tbTolvLedger SA WHERE SA.AccountNum = LTRIM(RTRIM(?1)))";
