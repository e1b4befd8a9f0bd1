// A sample for the house check: an account's batch lists the stays whose receivable header names the account.
const char* const kStays = "SELECT m.IDNum FROM Billing.tbTolvMaster m WHERE "
                           "m.AccountNum = ?2 AND substr(m.IDNum, 1, length(?3)) = ?3";
