// A sample for the house check: an allocation's list of an account's stays by the partition rows naming the account,
// which leaves out every stay never partitioned.
const char* const kShares = "SELECT s.HospNum, p.HospBill, p.ProfFee, p.IDNum FROM Billing.tbTolvPartition p "
                            "JOIN Patient_Data.tbPatient s ON s.IDNum = p.IDNum WHERE p.AccountNum = ?1";
