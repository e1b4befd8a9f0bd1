// A sample: the lines of a stay with PhilHealth's share of each, read from the stay's shares.
const char* const kShares = "SELECT b.RevenueID, b.Amount, ifnull(p.Amount, 0) AS PHIC FROM Billing.tbBillDailyBill b "
                            "LEFT JOIN Billing.tbBillingPHICShare p ON p.RevenueID = b.RevenueID";
