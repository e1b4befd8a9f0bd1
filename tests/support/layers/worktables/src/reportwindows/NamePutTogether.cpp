// A window outside the owner that reads the work table by a name it puts together.
static QString AgedBalance()
{
    return QStringLiteral("SELECT SUM(Balance) FROM Billing..tbTolvReport%1").arg(QStringLiteral("Rows"));
}
