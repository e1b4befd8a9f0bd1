// The header check's own example of an embedded procedure's statements: a period's charges under the header's
// account through an inner join, a sum over a stay's lines read from its header, and a header's own due date, whether
// a stay has one and the closed headers deleted, which read no stay by its header.
void Register_Sample()
{
    context.Query(QStringLiteral("SELECT ifnull(M.AccountNum, ''), sum(L.Amount) FROM Billing.tbBillDailyBill L "
                                 "JOIN Billing.tbTolvMaster M ON M.IDNum = L.IDNum GROUP BY ifnull(M.AccountNum, '')"));
    context.Query(QStringLiteral("SELECT t.IDNum, (SELECT sum(l.Amount) FROM Billing.tbTolvLedger l WHERE l.IDNum = "
                                 "t.IDNum) FROM Billing.tbTolvMaster t WHERE t.HospNum = ?1"));
    context.Scalar(QStringLiteral("SELECT DueDate FROM Billing.tbTolvMaster WHERE IDNum = ?1"), {stay});
    context.Scalar(QStringLiteral("SELECT 1 FROM Billing.tbTolvMaster WHERE IDNum = ?1"), {stay});
    context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvMaster WHERE AccountStatus = 'C'"));
}
