// A sample: the lines of a stay for an account's allocation, with a PhilHealth column that no line fills.
const char* const kLines = "SELECT RevenueID, ItemID, Amount, 0 AS Discount, 0 AS PHIC, 0 AS hmo FROM "
                           "Billing.tbBillDailyBill WHERE IDNum = ?1";
