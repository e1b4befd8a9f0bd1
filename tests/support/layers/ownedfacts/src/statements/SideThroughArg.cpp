// A statement whose line class is a column spliced by .arg(), compared with a class.
QString creditsStatement(const QString& stay)
{
    const QString side = QStringLiteral("DrCr");
    return QStringLiteral("SELECT SUM(CASE WHEN B.%1 = 'C' THEN B.Amount ELSE 0 END) FROM Billing..tbBillDailyBill B "
                          "WHERE B.IDNum = %2")
        .arg(side, db::Quote(stay));
}
