// A window's statement that signs a line by its class, and one that counts a discount's reversal as a discount.
const char* const kSlip =
    "SELECT sum(CASE WHEN DrCr = 'C' THEN -Amount ELSE Amount END) FROM Billing..tbBillOPDailyOut";
const char* const kDiscount = "SELECT sum(CASE WHEN RevenueID = 'DS' THEN abs(Amount) END) FROM l";
