// A sample for the house check: an account's balance read from its stored share.
const char* const kOwed = "SELECT p.HospBill FROM Billing.tbTolvPartition p WHERE p.AccountNum = ?1";
