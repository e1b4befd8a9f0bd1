// A sample: a stay's lines of the hospital bill's side copied to a work list as stored, its payments among them.
const char* const kPrepare = "INSERT INTO Billing.tmpList (IDNum, RefNum, Amount) SELECT IDNum, RefNum, Amount FROM "
                             "Billing.tbBillDailyBill WHERE IDNum = ?1 AND DrCr <> 'P'";
