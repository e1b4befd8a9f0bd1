// A statement that reads a stay's discount details whole, a discount taken back among them, its table in brackets.
QString discountedCharges(const QString& stay)
{
    return "SELECT [ItemRevenueID], SUM([Amount]) FROM [Billing]..[tbBillingDiscountDetails] WHERE IDNum = " +
           db::Quote(stay) + " GROUP BY [ItemRevenueID]";
}
