// A window that charges a period's interest through the rule, and writes another stay's interest its own way.
void frmInterestOwnWay::Assess()
{
    connection.Execute(posting::ChargeInterestStatement(period));
    connection.Execute("INSERT INTO Billing..tbTolvInterest (IDNum, Amount) VALUES ('100', 220)");
}
