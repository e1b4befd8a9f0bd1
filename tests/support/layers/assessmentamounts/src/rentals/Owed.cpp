// A sample: what an assessment owes, summed from its lines as stored, and what a receipt paid of it.
QString owed(const QString& refNum)
{
    return "select sum(Amount) - sum(Amount1) as Amount from (Select sum(isnull(Amount,0)) as Amount, 0 as Amount1 "
           "from Billing..tbCashAssessment where RefNum = " +
           refNum +
           " UNION ALL Select 0, sum(isnull(Amount,0)) from Billing..tbRentalLumpSum where RefNum = " + refNum + ")z";
}
